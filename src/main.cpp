#include <QApplication>

#include "ui/Fonts.h"
#include "ui/Form1.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    installFontSubstitutions();
    Form1 window;
    window.show();
    return app.exec();
}
