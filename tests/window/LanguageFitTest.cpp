// In German and in English every caption fits its control, every status text the
// status line and every colour name its button and box, measured with each
// control's own font in the window's fixed layout. A text that does not fit is
// cut off on the screen, whatever the language.
#include <QAbstractButton>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTranslator>

#include "base/Language.h"
#include "functions/CommandRules.h"
#include "support/FormFixture.h"
#include "support/StatusTexts.h"
#include "window/ControlTable.h"

namespace {

struct Fit {
    QString text;
    int width = 0; // of the text
    int room = 0;  // what the control leaves for it
};

// A button draws its caption inside its frame; a check box beside its indicator;
// a frame's title between the frame's corners.
Fit captionFit(const QWidget* w, const QString& text) {
    const QFontMetrics metrics(w->font());
    const QStyle* style = w->style();
    Fit fit{text, metrics.horizontalAdvance(text), w->contentsRect().width()};
    if (qobject_cast<const QCheckBox*>(w) != nullptr) {
        fit.room -= style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w) +
                    style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
    } else if (qobject_cast<const QAbstractButton*>(w) != nullptr) {
        fit.room -= 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    } else if (qobject_cast<const QGroupBox*>(w) != nullptr) {
        fit.room -= 2 * metrics.averageCharWidth(); // the title stands in from the corner
    }
    return fit;
}

class LanguageFit : public FormFixture, public ::testing::WithParamInterface<Language> {
  protected:
    void SetUp() override {
        installLanguage(GetParam());
        FormFixture::SetUp();
    }
    void TearDown() override {
        FormFixture::TearDown();
        // The other tests read the texts as they are written.
        for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>()) {
            QCoreApplication::removeTranslator(t);
            delete t;
        }
    }

    void expectFits(const Fit& fit, const QString& where) {
        SCOPED_TRACE((where + QStringLiteral(": ") + fit.text).toStdString());
        EXPECT_FALSE(fit.text.contains(u'\n'));
        EXPECT_LE(fit.width, fit.room);
    }
};

TEST_P(LanguageFit, TheWindowSpeaksTheLanguage) {
    const QString title = form->windowTitle();
    const QString start = form->Hilfe->text();
    if (GetParam() == Language::German) {
        EXPECT_EQ(title, QStringLiteral("TALU Glimmora Fernsteuerung V.5"));
        EXPECT_EQ(form->StartKdo->text(), QStringLiteral("Ein"));
        EXPECT_EQ(start, QStringLiteral(" Zuerst COM-Port einschalten!"));
    } else {
        EXPECT_EQ(title, QStringLiteral("TALU Glimmora Remote Control V.5"));
        EXPECT_EQ(form->StartKdo->text(), QStringLiteral("On"));
        EXPECT_EQ(start, QStringLiteral(" Switch on the COM port first!"));
    }
    // The colour index starts on colour 0 in the window's own names, as its "<" and
    // ">" and the displays' "Set" show them.
    const QString first = colourName(form->FarbNamen[0], 0).trimmed();
    EXPECT_EQ(first, GetParam() == Language::German ? QStringLiteral("rt") : QStringLiteral("rd"));
    EXPECT_EQ(form->A_FSet[0]->text(), QStringLiteral("Set: ") + first);
    for (const QLineEdit* box : form->A_FIdxDat) {
        EXPECT_EQ(box->text().trimmed(), first) << box->objectName().toStdString();
    }
}

TEST_P(LanguageFit, EveryCaptionFitsItsControl) {
    for (const ControlSpec& row : controlTable()) {
        if (row.kind == Kind::TextBox || row.kind == Kind::PortList || row.kind == Kind::Timer ||
            row.kind == Kind::Line) {
            continue;
        }
        const QString caption = shownCaption(row);
        if (caption.trimmed().isEmpty()) {
            continue;
        }
        const auto* w = form->findChild<QWidget*>(row.objectName());
        ASSERT_NE(w, nullptr) << row.objectName().toStdString();
        expectFits(captionFit(w, caption), row.objectName());
    }
}

TEST_P(LanguageFit, EveryStatusTextFitsTheStatusLine) {
    const QFontMetrics metrics(form->Hilfe->font());
    for (const QString& text : everyStatusText()) {
        expectFits({text, metrics.horizontalAdvance(text), form->Hilfe->contentsRect().width()},
                   QStringLiteral("Hilfe"));
    }
}

// The colour names stand on the "Set" buttons of both displays and in the six
// boxes of the colour index, four characters each.
TEST_P(LanguageFit, EveryColourNameFitsItsButtonAndBox) {
    const QString names = form->FarbNamen[0];
    ASSERT_EQ(names.size(), 60);
    for (int n = 0; n <= LastColour; ++n) {
        for (QAbstractButton* button : form->A_FSet) {
            expectFits(captionFit(button, colourCaption(names, n)), button->objectName());
        }
        const QLineEdit* box = form->A_FIdxDat[0];
        const QFontMetrics metrics(box->font());
        const QString name = colourName(names, n);
        expectFits({name, metrics.horizontalAdvance(name), box->contentsRect().width()},
                   box->objectName());
    }
}

// Tool tips are windows of their own, as wide as their text: one line each, in
// both languages, no wider than a small screen.
TEST_P(LanguageFit, EveryToolTipIsOneShortLine) {
    for (const ControlSpec& row : controlTable()) {
        const QString tip = shownToolTip(row);
        if (tip.isEmpty()) {
            continue;
        }
        SCOPED_TRACE(row.objectName().toStdString());
        EXPECT_FALSE(tip.contains(u'\n'));
        EXPECT_LE(QFontMetrics(form->font()).horizontalAdvance(tip), 640) << tip.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageFit,
                         ::testing::Values(Language::German, Language::English),
                         [](const ::testing::TestParamInfo<Language>& info) {
                             return info.param == Language::German ? "German" : "English";
                         });

} // namespace
