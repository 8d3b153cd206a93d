/*
 * Installs the build into a temporary folder when a test first asks for it, and runs the outside
 * programs that the tests need. Both public questions go through one shared tree, so either may
 * come first and a failed installation is not tried again. The folder is removed when the test
 * program ends.
 */
#include "InstalledTree.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct Tree {
    QTemporaryDir dir;
    QString problem;

    Tree() {
        const ToolRun install =
            runTool(QStringLiteral(GLIMMORA_CMAKE),
                    {QStringLiteral("--install"), QStringLiteral(GLIMMORA_BUILD_DIR),
                     QStringLiteral("--prefix"), dir.path()});
        if (!install.finished || install.status != 0) {
            problem = QStringLiteral("cmake --install failed (every target must be built): ") +
                      QString::fromUtf8(install.out + install.err);
        }
    }
};

Tree& tree() {
    static Tree installed;
    return installed;
}

} // namespace

QString installedPrefix() {
    return tree().problem.isEmpty() ? tree().dir.path() : QString();
}

QString installProblem() {
    return tree().problem;
}

ToolRun runTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& env, const QString& workingDir, int timeoutMs) {
    QProcess p;
    p.setProcessEnvironment(env);
    if (!workingDir.isEmpty()) {
        p.setWorkingDirectory(workingDir);
    }
    p.start(program, arguments);
    ToolRun run;
    // Not started or out of time: the result keeps its defaults, finished false and status -1, and
    // the output is dropped.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return run;
    }
    // A crash also leaves finished false, so callers must check it before they trust status.
    run.finished = p.exitStatus() == QProcess::NormalExit;
    run.status = p.exitCode();
    run.out = p.readAllStandardOutput();
    run.err = p.readAllStandardError();
    return run;
}
