// The pulse-time table ImpZeiten in the window: display, steps, presets,
// upload, and its file.
#include <QLabel>
#include <QLineEdit>

#include "adapter/AdapterFrames.h"
#include "adapter/PulseFile.h"
#include "adapter/PulseRules.h"
#include "base/Conversions.h"
#include "settings/WorkFiles.h"
#include "window/Form1.h"

// Keeps the pulse times in ImpZeiten and shows them in the ms boxes. Presets, steps and the file
// change the table first, and ImpAnzeigen then copies it to the boxes. The upload runs the other
// way and takes its values from the boxes' texts. Form_Load sets the presets before it calls
// ImpLesen, so they stand when the file gives nothing.
void Form1::ImpAnzeigen() {
    for (std::size_t i = 0; i < ms.size(); ++i) {
        ms[i]->setText(PlainDigits(ImpZeiten[i]));
    }
}

void Form1::Preset_Click() {
    ImpZeiten = PulsePresets;
    ImpAnzeigen();
}

void Form1::msUp_Click(int index) {
    const PulseStep step = stepUp(ImpZeiten[index]);
    ImpZeiten[index] = step.value;
    setHilfeText(step.message);
    ImpAnzeigen();
}

void Form1::msDown_Click(int index) {
    const PulseStep step = stepDown(index, ImpZeiten[index]);
    // A refused step returns before the table is touched, so the box keeps its value.
    if (step.refused) {
        ctx.beep();
        setHilfeText(step.message);
        return;
    }
    ImpZeiten[index] = step.value;
    ImpAnzeigen();
    setHilfeText(step.message);
}

void Form1::I_Set_Click() {
    std::array<QString, 5> texts;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        texts[i] = ms[i]->text();
    }
    // apply is true only when the bytes were handed to the port; otherwise the file stays as it
    // is.
    if (!apply(uploadFrame(texts))) {
        return;
    }
    // The table is stored, not the values just sent.
    const QString failure = ImpSpeichern();
    if (!failure.isEmpty()) {
        reportProblem(notStoredMessage(ctx.workDir, {{PulseFileName, failure}}));
    }
}

void Form1::ImpLesen() {
    createIfMissing(ctx.workDir, PulseFileName);
    const std::optional<FileStart> file = readFileStart(ctx.workDir, PulseFileName);
    if (!file) {
        return;
    }
    // A cut-off file is reported, but the part that was read is still used.
    if (file->cutOff) {
        FehlerMeldung(cutOffText(PulseFileName));
    }
    const PulseRead read = readPulseTimes(file->bytes);
    if (read.empty) {
        return;
    }
    ImpZeiten = pulseTimesAfterReading(ImpZeiten, read);
    ImpAnzeigen();
}

QString Form1::ImpSpeichern() {
    return writeFileAtomically(ctx.workDir, PulseFileName, pulseFileBytes(ImpZeiten));
}
