// The three built programs called wrongly, and with an output that takes nothing:
// each says so the same way, on standard error, and ends with status 2.
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "Programs.h"
#include "Version.h"
#include "support/QtPrinters.h"

namespace {

// Each test describes a call, lets run start the real program in a temporary folder, and compares
// the Result it gets back: exit status, standard output and the lines of standard error. The
// output kind decides where standard output goes: a pipe that is read back, /dev/full, where each
// write fails for lack of space, or a closed descriptor. The inherited locale variables are passed
// on and the expected texts are German, so the tests need an environment that does not choose
// English.
enum class Output { Pipe, Full, Closed };

// The output has a default, so a call that only gives program and arguments is read back through
// the pipe.
struct Call {
    Program program;
    QStringList arguments;
    Output output = Output::Pipe;
};

// Runs the program in a fresh folder, without a display; a closed output is
// closed by the shell that starts it.
Result run(const Call& call) {
    // Relative names such as the "a" of --dir resolve in here, and the folder goes away when the
    // call is over.
    QTemporaryDir dir;
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(dir.path());
    if (call.output == Output::Full) {
        process.setStandardOutputFile(QStringLiteral("/dev/full"));
    }
    if (call.output == Output::Closed) {
        // After -c and the script, sh takes the program path as $0 and the rest as "$@", so each
        // argument arrives whole and unparsed. exec replaces the shell, which makes the exit
        // status and standard error the program's own.
        process.start(QStringLiteral("/bin/sh"),
                      QStringList{"-c", R"(exec "$0" "$@" >&-)", call.program.path} +
                          call.arguments);
    } else {
        process.start(QString::fromUtf8(call.program.path), call.arguments);
    }
    return waitForEnd(process);
}

// Only the start of the line. "Aufruf: glimmora" also begins the line of glimmora-send, so the
// caller adds a blank to tell them apart.
QString usageLineOf(const Program& program) {
    return QStringLiteral("Aufruf: ") + program.name;
}

TEST(ProgramCalls, HelpOrVersionThatCannotBeWrittenEndsWithStatusTwo) {
    for (const Program& program : {Window, Send, Monitor}) {
        for (const char* option : {"--help", "-h", "--version", "-v"}) {
            for (const auto& [output, reason] : {std::pair{Output::Full, "Datenträger voll"},
                                                 std::pair{Output::Closed, "nicht geöffnet"}}) {
                SCOPED_TRACE(std::string(program.name) + " " + option +
                             (output == Output::Full ? " >/dev/full" : " >&-"));
                const Result r = run({program, {QString::fromLatin1(option)}, output});
                EXPECT_EQ(r.exitCode, 2);
                // The whole list is compared: one line with the reason, and no usage line after it
                // as wrong options get.
                EXPECT_EQ(r.err,
                          QStringList{QString::fromUtf8(program.name) +
                                      ": Schreiben auf die Standardausgabe fehlgeschlagen: " +
                                      QString::fromUtf8(reason)});
            }
        }
    }
}

TEST(ProgramCalls, HelpAndVersionGoOutWithBothNames) {
    for (const Program& program : {Window, Send, Monitor}) {
        SCOPED_TRACE(program.name);
        for (const char* option : {"--version", "-v"}) {
            const Result r = run({program, {QString::fromLatin1(option)}});
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_EQ(r.out, QByteArray(program.name) + " " GLIMMORA_VERSION "\n");
            EXPECT_TRUE(r.err.isEmpty());
        }
        for (const char* option : {"--help", "-h"}) {
            const Result r = run({program, {QString::fromLatin1(option)}});
            EXPECT_EQ(r.exitCode, 0);
            EXPECT_TRUE(r.out.startsWith("Aufruf: " + QByteArray(program.name)));
            EXPECT_TRUE(r.out.contains("-v, --version")) << r.out.toStdString();
        }
    }
}

// Every program refuses an option that is given twice, a value for a switch and
// a missing value, names the option, and shows its usage line.
TEST(ProgramCalls, WrongOptionsAreNamedAndEndWithStatusTwo) {
    struct Case {
        // The problem is the first error line without the leading "name: ".
        Call call;
        QString problem;
    };
    // The short and long names count as one option: -p 3 --port 3 is refused although the values
    // agree. An empty value, as in --device=, counts as missing. The wording differs by program,
    // so each text is spelled out.
    const std::vector<Case> cases = {
        {{Window, {"--dir", "a", "--dir", "b"}}, "--dir nur einmal angeben"},
        {{Send, {"--dir", "a", "--dir", "b", "05"}}, "--dir nur einmal angeben."},
        {{Send, {"-p", "3", "--port", "3", "05"}}, "--port nur einmal angeben."},
        {{Monitor, {"--dir", "a", "--dir", "b"}}, "--dir nur einmal angeben"},
        {{Monitor, {"--port", "2", "--port", "3"}}, "--port nur einmal angeben"},
        {{Window, {"--user-config=1"}}, "„--user-config“ nimmt keinen Wert"},
        {{Send, {"--quiet=1", "05"}}, "--quiet nimmt keinen Wert."},
        {{Monitor, {"--json=1"}}, "„--json“ nimmt keinen Wert"},
        {{Window, {"--dir"}}, "„--dir“ braucht einen Ordner"},
        {{Send, {"--dir"}}, "Der Wert zu --dir fehlt."},
        {{Monitor, {"--dir"}}, "„--dir“ braucht einen Ordner"},
        {{Monitor, {"--device="}}, "„--device“ braucht ein Gerät"},
        {{Monitor, {"--bogus"}}, "unbekannte Option „--bogus“"},
        {{Monitor, {"extra"}}, "unerwartetes Argument „extra“"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.call.program.name) + " " +
                     c.call.arguments.join(u' ').toStdString());
        const Result r = run(c.call);
        EXPECT_EQ(r.exitCode, 2);
        // A crash or timeout leaves err empty; stopping here keeps the indexing below in range.
        ASSERT_EQ(r.err.size(), 2) << r.err.join(u'|').toStdString();
        EXPECT_EQ(r.err[0], QString::fromUtf8(c.call.program.name) + ": " + c.problem);
        EXPECT_TRUE(r.err[1].startsWith(usageLineOf(c.call.program) + " "));
        EXPECT_TRUE(r.err[1].endsWith(QStringLiteral("; mehr unter „%1 --help“.")
                                          .arg(QString::fromUtf8(c.call.program.name))));
        EXPECT_TRUE(r.out.isEmpty());
    }
}

} // namespace
