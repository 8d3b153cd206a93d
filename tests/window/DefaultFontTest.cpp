// The window's font N is the program's default font, but tool tips, message boxes and
// menus keep the desktop's font.
#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QToolTip>
#include <gtest/gtest.h>
#include <memory>

#include "support/FormFixture.h"
#include "window/ControlTable.h"

namespace {

class DefaultFont : public FormFixture {};

QWidget* shownToolTip() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->inherits("QTipLabel") && w->isVisible()) {
            return w;
        }
    }
    return nullptr;
}

TEST_F(DefaultFont, ThePopupsKeepTheDesktopFont) {
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Otherwise nothing below could tell the two apart.
    ASSERT_NE(QFontInfo(desktop).family(), QFontInfo(fontFor(FontKey::N)).family());
    EXPECT_EQ(QApplication::font(), fontFor(FontKey::N));

    QMessageBox box(QMessageBox::Warning, QStringLiteral("Fehler"), QStringLiteral("Text"),
                    QMessageBox::Ok, form.get());
    box.ensurePolished(); // as before it is shown
    EXPECT_EQ(box.font().toString(), desktop.toString());
    for (QLabel* label : box.findChildren<QLabel*>()) {
        label->ensurePolished();
        EXPECT_EQ(label->font().toString(), desktop.toString());
    }

    const std::unique_ptr<QMenu> menu(form->findChild<QLineEdit*>()->createStandardContextMenu());
    menu->ensurePolished();
    EXPECT_EQ(menu->font().toString(), desktop.toString());

    QToolTip::showText(form->mapToGlobal(QPoint(10, 10)), QStringLiteral("Tipp"), form.get());
    QWidget* tip = shownToolTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->font().toString(), desktop.toString());
    QToolTip::hideText();
}

} // namespace
