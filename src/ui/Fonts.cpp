#include "ui/Fonts.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

#include "ui/ControlTable.h"

void installFontSubstitutions() {
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans")});
    QFont::insertSubstitutions(QStringLiteral("System"),
                               QStringList{QStringLiteral("Liberation Sans Narrow")});
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               QStringList{QStringLiteral("Liberation Mono")});
    QFont::insertSubstitutions(QStringLiteral("Terminal"),
                               QStringList{QStringLiteral("Liberation Mono")});
}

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
