#include <QApplication>

#include <gtest/gtest.h>

// One QApplication for the whole program, always offscreen: tests never need a display.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
