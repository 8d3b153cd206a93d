// Start-up and shutdown of the window.
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTimer>

#include <cstdio>

#include "adapter/PulseFile.h"
#include "functions/CommandRules.h"
#include "settings/SettingsFile.h"
#include "settings/WorkFiles.h"
#include "window/Form1.h"
#include "window/WidgetLook.h"

void Form1::Form_Load() {
    Timer1->setInterval(1000);
    COM_Port->setCurrentIndex(0);
    setBackground(Lampe1, QColor(0, 0, 128));
    static_assert(std::char_traits<char>::length(ColourNamesText) == 60);
    // Four characters a name in every language; a translation that breaks the cells
    // is not shown.
    const QString names = QCoreApplication::translate("CommandRules", ColourNamesText);
    FarbNamen[0] = names.size() == 60 ? names : QString::fromLatin1(ColourNamesText);
    FarbNamen[1] = FarbNamen[0];
    IniLesen();
    Preset_Click();
    ImpLesen();
}

// Writes both files and ends the program; a file that cannot be written keeps
// the program running, so that nothing is lost without a word.
void Form1::EndKdo_Click() {
    std::vector<StoreFailure> failures;
    for (const auto& [name, failure] :
         {std::pair{SettingsWriteName, IniSpeichern()}, std::pair{PulseFileName, ImpSpeichern()}}) {
        if (!failure.isEmpty()) {
            failures.push_back({name, failure});
        }
    }
    if (!failures.empty()) {
        reportProblem(notStoredMessage(ctx.workDir, failures));
        return;
    }
    Timer1->stop(); // a pending seconds command must not go out any more
    // Frames still queued for a slow device get a short, bounded time to go out.
    const qint64 left = TxPort->drain(EndDrainCapMs);
    if (left > 0) {
        std::fprintf(stderr, "%s\n", qPrintable(unsentAtEndText(ComNr, left)));
    }
    ctx.quit();
}
