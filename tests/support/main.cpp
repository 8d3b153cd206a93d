// Test main: a QApplication for the widgets, on the platform CTest names.
#include <QApplication>
#include <gtest/gtest.h>

#include "ui/Fonts.h"

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QApplication app(argc, argv);
    useWindowFontAsDefault();
    return RUN_ALL_TESTS();
}
