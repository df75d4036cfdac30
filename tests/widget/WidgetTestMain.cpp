#include "qtframework/SvgModule.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// The widget tests' main: one application object for all tests, on the
// offscreen platform unless told otherwise, gone before the program's static
// objects are destroyed. The images the tests render are cached in a home
// folder of the test's own, never in the user's, and drawn by the SVG module
// the build made, which is not beside the test.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const QTemporaryDir home;
    qputenv("HOME", QFile::encodeName(home.path())); // where Qt's test mode writes
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.filePath(QStringLiteral(".cache"))));
    QApplication app(argc, argv);
    koyo::SvgModule::SetProgramFolders({QStringLiteral(KOYO_BUILT_MODULE_DIR)});
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
