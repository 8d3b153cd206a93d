#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QResource>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fontconfig/fontconfig.h>
#include <optional>
#include <thread>
#include <unistd.h>

#include "Version.h"
#include "base/FileAccess.h"
#include "base/Language.h"
#include "base/LineOutput.h"
#include "base/ProgramOptions.h"
#include "base/SignalBridge.h"
#include "window/CommandLine.h"
#include "window/DisplayCheck.h"
#include "window/Fonts.h"
#include "window/Form1.h"

namespace {

// Said when Qt cannot start after all; made before, in the program's language.
QString startFailedLine;

void print(std::FILE* stream, const QString& text) {
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

// Without a login session there is no XDG_RUNTIME_DIR; Qt then takes a private
// folder of its own and says so on every start. The window needs no runtime folder
// of the session, so that note is not for its user.
bool isRuntimeFolderNote(const QString& message) {
    return message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

QtMessageHandler qtHandler = nullptr;

void runMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!isRuntimeFolderNote(message)) {
        qtHandler(type, context, message);
    }
}

// While Qt starts: a platform plugin that fails all the same ends the program with
// status 1 and a line that says why, not with abort().
void startupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (isRuntimeFolderNote(message)) {
        return;
    }
    print(stderr, qFormatLogMessage(type, context, message) + QLatin1Char('\n'));
    if (type == QtFatalMsg) {
        print(stderr, startFailedLine + QLatin1Char('\n'));
        std::_Exit(1);
    }
}

// Every size that the build rendered, so the window system picks the one it shows.
// Each is kept as bare square ARGB pixels: nothing to decode at start.
QIcon windowIcon() {
    QIcon icon;
    for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files)) {
        const QByteArray pixels = QResource(file.filePath()).uncompressedData();
        const int side = static_cast<int>(std::sqrt(static_cast<double>(pixels.size() / 4)));
        if (side > 0 && qsizetype(side) * side * 4 == pixels.size()) {
            icon.addPixmap(
                QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(pixels.constData()), side,
                                          side, QImage::Format_ARGB32)));
        }
    }
    return icon;
}

} // namespace

int main(int argc, char* argv[]) {
    // A stream that was closed must not be taken by a serial device opened later.
    for (int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        holdStandardStream(fd);
    }
    // From here on a stop signal waits for the event loop: no file being written is
    // torn, and the window then ends as its close box ends it.
    SignalBridge::install(SignalBridge::Second::Queued);
    const QStringList arguments = argumentsFromBytes(argc, argv);
    // Qt sees the program name only: every argument is read here.
    int qtArgc = 1;
    // Translated texts need an application; until the window's own exists, one
    // without a display says what goes wrong before it. German needs none.
    const Language language = callLanguage(arguments.mid(1));
    std::optional<QCoreApplication> beforeWindow;
    if (language != Language::German) {
        beforeWindow.emplace(qtArgc, argv);
        installLanguage(language);
    }
    startFailedLine = displayFailedLine();
    const CommandLine commandLine =
        parseCommandLine(arguments, QStringLiteral(GLIMMORA_VERSION), userConfigFolder());
    print(stderr, commandLine.err);
    if (!commandLine.start) {
        if (!commandLine.out.isEmpty()) {
            return printProgramText(QStringLiteral("glimmora"), commandLine.out);
        }
        return commandLine.exitStatus;
    }
    if (const QString problem = displayProblem(DisplayEnvironment::fromProcess());
        !problem.isEmpty()) {
        print(stderr, problem + QLatin1Char('\n'));
        return 1;
    }
    if (!commandLine.folder.isEmpty()) {
        if (const QString why = makeFolder(commandLine.folder); !why.isEmpty()) {
            print(stderr, QStringLiteral("glimmora: ") + why + QLatin1Char('\n'));
            return 1;
        }
    }

    // fontconfig reads its configuration, thousands of lines of XML, when the window
    // first needs a font. On a second processor it is done while Qt connects to the
    // X server, instead of after that on the way to the window. The window waits for
    // it before it asks for fonts, so that fontconfig never reads it twice.
    std::jthread fontconfig([] { FcInit(); });

    beforeWindow.reset();
    qtHandler = qInstallMessageHandler(startupMessage);
    QApplication app(qtArgc, argv);
    qInstallMessageHandler(runMessage);
    installLanguage(language);
    SignalBridge stopSignals;
    QObject::connect(&stopSignals, &SignalBridge::stopRequested, &app,
                     [] { QCoreApplication::exit(0); });
    QApplication::setApplicationVersion(QStringLiteral(GLIMMORA_VERSION));
    QGuiApplication::setDesktopFileName(QStringLiteral("glimmora"));
    QApplication::setWindowIcon(windowIcon());
    useWindowFontAsDefault();

    fontconfig.join();
    Form1Context context;
    context.workDir = commandLine.folder;
    Form1 window(std::move(context));
    window.show();
    return app.exec();
}
