/*
 * Puts a real Form1 on a pseudo-terminal and clicks it on, with warn, beep and quit made empty so
 * that no callback disturbs an unattended run.
 */
#include "FormOnPty.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

std::unique_ptr<Form1> formOnPty(PtyReader& pty, const QString& workDir, QString& failure) {
    Form1Context ctx;
    ctx.workDir = workDir;
    // Holds `pty` by reference, so it must outlive the form.
    ctx.resolver = [&pty](int) { return pty.slavePath(); };
    ctx.warn = [](const QString&, const QString&) {};
    ctx.beep = [] {};
    ctx.quit = [] {};
    auto form = std::make_unique<Form1>(ctx);
    form->show();
    if (!QTest::qWaitForWindowExposed(form.get())) {
        failure = QStringLiteral("the window was not shown");
        return nullptr;
    }
    form->COM_Port->setCurrentIndex(3);
    form->StartKdo->click();
    if (!form->TxPort->PortOpen()) {
        failure = QStringLiteral("the port did not open");
        return nullptr;
    }
    return form;
}
