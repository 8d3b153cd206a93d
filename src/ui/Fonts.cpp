#include "ui/Fonts.h"

#include <QApplication>
#include <QFont>

#include "ui/ControlTable.h"

// Qt lays out every new text box once in the default font before it takes its own:
// a default font that the window never shows would cost a font lookup at each start.
// Setting the default font forgets the fonts set for classes, so it comes first.
void useWindowFontAsDefault() {
    const QFont desktop = QApplication::font();
    QApplication::setFont(fontFor(FontKey::N));
    for (const char* popup : {"QTipLabel", "QMessageBox", "QMenu"}) {
        QApplication::setFont(desktop, popup);
    }
}
