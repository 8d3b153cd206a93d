// Test main for the core: a QCoreApplication, so no display is needed.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // The tests read German, the language of the texts, whatever the locale; the
    // programs they start inherit it.
    qputenv("LANGUAGE", "de");
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) {
        return RUN_ALL_TESTS();
    }
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
