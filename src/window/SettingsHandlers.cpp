// The settings file in the window: the port number and the 18 stored boxes.
#include <QComboBox>
#include <QLineEdit>

#include "settings/SettingsFile.h"
#include "settings/WorkFiles.h"
#include "window/Form1.h"

namespace {
// The boxes in the order of the file.
std::array<QLineEdit*, SettingsTexts> settingsBoxes(const Form1& form) {
    // k runs on through all three groups: TxDat fills 0 to 9, D_Dat 10 and 11, A_FIDat 12 to 17.
    // Reading and writing share this order, so changing it would put the texts of existing files
    // into other boxes.
    std::array<QLineEdit*, SettingsTexts> boxes{};
    std::size_t k = 0;
    for (QLineEdit* box : form.TxDat) {
        boxes[k++] = box;
    }
    for (QLineEdit* box : form.D_Dat) {
        boxes[k++] = box;
    }
    for (int i = 1; i <= 6; ++i) {
        boxes[k++] = form.A_FIDat[i];
    }
    return boxes;
}
} // namespace

void Form1::IniLesen() {
    createIfMissing(ctx.workDir, SettingsWriteName);
    const std::optional<FileStart> file = readFileStart(ctx.workDir, SettingsReadName);
    if (!file) {
        return;
    }
    const SettingsRead read = readSettings(file->bytes);
    // When both flags are set the cut-off text is shown, and reading goes on either way.
    if (file->cutOff || read.textTooLong) {
        FehlerMeldung(file->cutOff ? cutOffText(SettingsWriteName)
                                   : textCutText(SettingsWriteName));
    }
    if (read.comNr) {
        ComNr = *read.comNr;
        // With 0 the list stays on the entry Form_Load chose.
        if (ComNr != 0) {
            COM_Port->setCurrentIndex(ComNr);
        }
    }
    const auto boxes = settingsBoxes(*this);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        if (read.texts[k]) {
            boxes[k]->setText(*read.texts[k]);
        }
    }
}

QString Form1::IniSpeichern() {
    SettingsValues values;
    // This is the port last read or switched on with StartKdo_Click; one merely chosen in the list
    // is not stored.
    values.comNr = ComNr;
    const auto boxes = settingsBoxes(*this);
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        values.texts[k] = boxes[k]->text();
    }
    return writeFileAtomically(ctx.workDir, SettingsWriteName, settingsFileBytes(values));
}
