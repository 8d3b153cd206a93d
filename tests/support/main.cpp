// Test main: a QApplication for the widgets, on the platform CTest names.
#include <QApplication>
#include <gtest/gtest.h>

#include "window/Fonts.h"

int main(int argc, char** argv) {
    // The tests read German, the language of the texts, whatever the locale; the
    // programs they start inherit it.
    qputenv("LANGUAGE", "de");
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    useWindowFontAsDefault();
    return RUN_ALL_TESTS();
}
