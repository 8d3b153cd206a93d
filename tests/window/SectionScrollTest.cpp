// The window on a screen too low for its sections (the offscreen screen is 600
// pixels high): they scroll, and every control can be brought into view; at full
// height nothing scrolls and the window looks as the documentation shows it.
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

#include "support/FormFixture.h"
#include "window/ControlTable.h"

namespace {

constexpr int Width = 4770 / 15;
constexpr int FullHeight = 13815 / 15; // the lowest section's lower edge

// Pixels of the window that differ from a picture of docs/ (-1: not of its size).
int differingPixels(Form1& form, const char* picture) {
    const QImage documented(QStringLiteral(GLIMMORA_SOURCE_DIR "/docs/") + picture);
    const QImage shown = form.grab().toImage().convertToFormat(documented.format());
    if (documented.isNull() || shown.size() != documented.size()) {
        return -1;
    }
    int differing = 0;
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            differing += shown.pixel(x, y) != documented.pixel(x, y);
        }
    }
    return differing;
}

class SectionScroll : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        if (form->screen()->availableGeometry().height() >= FullHeight) {
            GTEST_SKIP() << "the screen holds every section: see TallScreen";
        }
    }
    QScrollBar* bar() const {
        for (QScrollBar* found : form->findChildren<QScrollBar*>()) {
            if (found->parentWidget() == form.get()) {
                return found;
            }
        }
        return nullptr;
    }
    QRect inWindow(const QWidget* w) const {
        return {w->mapTo(form.get(), QPoint(0, 0)), w->size()};
    }
    // In view and not covered: a click on its middle reaches it.
    ::testing::AssertionResult reachable(QWidget* w) const {
        const QRect place = inWindow(w);
        if (place.top() < 0 || place.bottom() >= form->height()) {
            return ::testing::AssertionFailure()
                   << "outside, at y " << place.top() << ".." << place.bottom();
        }
        QWidget* hit = form->childAt(place.center());
        if (hit != w && !w->isAncestorOf(hit)) {
            return ::testing::AssertionFailure()
                   << "covered by " << (hit ? hit->objectName().toStdString() : "nothing");
        }
        return ::testing::AssertionSuccess();
    }
    // The table's controls that a user sees (after "Ein"), with their widgets.
    std::vector<QWidget*> shownControls() const {
        std::vector<QWidget*> found;
        for (const ControlSpec& row : controlTable()) {
            if (row.kind == Kind::Timer || row.kind == Kind::Section) {
                continue;
            }
            auto* w = form->findChild<QWidget*>(row.objectName());
            if (w && w->isVisible()) {
                found.push_back(w);
            }
        }
        return found;
    }
};

TEST_F(SectionScroll, OnALowScreenEveryControlCanBeScrolledIntoView) {
    switchOn(); // shows the service buttons too
    form->resize(Width, 600);
    pumpEvents(20);
    ASSERT_TRUE(form->sectionsScroll());
    ASSERT_NE(bar(), nullptr);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(bar()->geometry().right(), form->width() - 1);
    EXPECT_EQ(bar()->maximum(), FullHeight - 600);

    const std::vector<QWidget*> controls = shownControls();
    ASSERT_FALSE(controls.empty());
    // Down the table and back up: each step comes from wherever the last one left it.
    for (auto order : {+1, -1}) {
        for (std::size_t i = 0; i < controls.size(); ++i) {
            QWidget* w = controls[order > 0 ? i : controls.size() - 1 - i];
            SCOPED_TRACE(w->objectName().toStdString());
            form->ensureVisible(w);
            EXPECT_TRUE(reachable(w));
        }
    }
    // At the end of the bar the lowest section shows whole, down to its edge.
    bar()->setValue(bar()->maximum());
    EXPECT_EQ(inWindow(form->sections[11]).bottom(), form->height() - 1);
    EXPECT_TRUE(reachable(form->msUp[3]));
    EXPECT_TRUE(reachable(form->I_Set));
}

TEST_F(SectionScroll, TabAndTheWheelScrollTheSections) {
    form->resize(Width, 600);
    pumpEvents(20);
    ASSERT_TRUE(form->sectionsScroll());
    form->activateWindow();
    // Tab from the last direct command into the pulse times, below the window's edge.
    form->Send[6]->setFocus();
    ASSERT_TRUE(waitUntil([&] { return form->Send[6]->hasFocus(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // SetTa
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // ms(0)
    ASSERT_TRUE(form->ms[0]->hasFocus());
    EXPECT_TRUE(reachable(form->ms[0]));
    // Back to the first control: the top shows again.
    form->COM_Port->setFocus();
    EXPECT_TRUE(reachable(form->COM_Port));

    // The wheel turned down over a box (which does not take it) scrolls the sections.
    const QPoint over = form->Z_Dat->rect().center();
    QWheelEvent down(QPointF(over), QPointF(form->Z_Dat->mapToGlobal(over)), QPoint(),
                     QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form->Z_Dat, &down);
    EXPECT_GT(bar()->value(), 0);
}

// Where every section fits, nothing scrolls and every control stands at its place,
// however much was scrolled before; the window looks as docs/window-full.png shows it.
TEST_F(SectionScroll, AtFullHeightNothingScrollsAndTheWindowIsAsDocumented) {
    form->resize(Width, 600);
    pumpEvents(20);
    ASSERT_TRUE(form->sectionsScroll());
    bar()->setValue(bar()->maximum() / 2);
    form->resize(Width, FullHeight);
    pumpEvents(20);
    EXPECT_FALSE(form->sectionsScroll());
    for (const ControlSpec& row : controlTable()) {
        if (row.kind == Kind::Section || row.section == OnWindow) {
            auto* w = form->findChild<QWidget*>(row.objectName());
            if (w) {
                EXPECT_EQ(w->pos(), QPoint(row.x / 15, row.y / 15))
                    << row.objectName().toStdString();
            }
        }
    }

    EXPECT_EQ(differingPixels(*form, "window-full.png"), 0);
}

// A screen that holds every section (test_window once more, on an offscreen screen of
// 1280 x 1024; skipped on the smaller one): the window opens as docs/window.png shows
// it, and a window lower than its sections is only enlarged to show the rest.
class TallScreen : public FormFixture {
  protected:
    void SetUp() override {
        FormFixture::SetUp();
        if (form->screen()->availableGeometry().height() < FullHeight + 40) {
            GTEST_SKIP() << "the screen is lower than every section: run by the test TallScreen";
        }
    }
};

TEST_F(TallScreen, TheWindowOpensAsDocumentedAndNothingScrolls) {
    pumpEvents(20);
    EXPECT_FALSE(form->sectionsScroll());
    EXPECT_EQ(differingPixels(*form, "window.png"), 0);
    for (const int height : {400, 686, FullHeight, FullHeight + 50}) {
        SCOPED_TRACE(height);
        form->resize(Width, height);
        pumpEvents(20);
        EXPECT_FALSE(form->sectionsScroll());
        EXPECT_EQ(form->sections[11]->pos(), QPoint(8, 12480 / 15));
    }
}

} // namespace
