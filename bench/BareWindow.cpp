// The floor for the window start-up figures: a bare Qt window with one button, built
// with the same flags against the same Qt as the program. The same window as the
// outside measurement's: the program's caption and size, a fixed place for the button
// and no layout (a layout alone maps the window about 1.15 times later).
#include <QApplication>
#include <QPushButton>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("TALU Glimmora Fernsteuerung V.5"));
    window.resize(318, 686);
    QPushButton button(QStringLiteral("Ein"), &window);
    button.setGeometry(10, 10, 60, 20);
    window.show();
    return app.exec();
}
