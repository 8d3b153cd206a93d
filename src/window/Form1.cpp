#include "window/Form1.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "base/FileAccess.h"
#include "link/PortWatch.h"

Form1::Form1(Form1Context context, QWidget* parent) : QWidget(parent), ctx(std::move(context)) {
    if (ctx.workDir.isEmpty()) {
        ctx.workDir = currentFolder();
    }
    if (!ctx.resolver) {
        ctx.resolver = [dir = ctx.workDir](int n) { return ::TxPort::defaultDevice(n, dir); };
    }
    if (!ctx.clock) {
        ctx.clock = [] { return QDateTime::currentDateTime(); };
    }
    if (!ctx.warn) {
        ctx.warn = [this](const QString& text, const QString& title) {
            QMessageBox::warning(this, title, text, QMessageBox::Ok);
        };
    }
    if (!ctx.beep) {
        ctx.beep = [] { QApplication::beep(); };
    }
    if (!ctx.quit) {
        ctx.quit = [] { QCoreApplication::exit(0); };
    }
    TxPort = new ::TxPort(ctx.resolver, this);
    portWatch = new PortWatch(*TxPort, this);
    connect(portWatch, &PortWatch::returned, this, &Form1::reopenReturnedPort,
            Qt::QueuedConnection);
    buildControls();
    // A port that fails to open or is lost says why on the status line.
    connect(TxPort, &::TxPort::failed, this, &Form1::TxPort_Failed);
    Hilfe->setToolTip(filesNote());
    Form_Load();
}

// The focus moves while the controls are taken down, when the window is a Form1 no more.
Form1::~Form1() {
    disconnect(focusFollows);
}

QString Form1::filePath(const QString& name) const {
    return QDir(ctx.workDir).filePath(name);
}

// The key Ta answers to every mouse button, not only the left one.
bool Form1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Ta) {
        if (event->type() == QEvent::MouseButtonPress ||
            event->type() == QEvent::MouseButtonDblClick) {
            Ta_Mousedown();
        } else if (event->type() == QEvent::MouseButtonRelease) {
            Ta_Mouseup();
        }
    }
    return QWidget::eventFilter(watched, event);
}
