#include <gtest/gtest.h>

#include <QApplication>

// The widget tests' main: one application object for all tests, on the
// offscreen platform unless told otherwise, gone before the program's static
// objects are destroyed.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
