#include "app/PrintModule.h"
#include "store/DiaryStrings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QTemporaryDir>

namespace koyo {
namespace {

TEST(PrintModuleTest, TheBuiltModuleLoadsAndOffersThePreview) {
    test::RecordingSink sink;
    PrintModule module({QStringLiteral(KOYO_PRINT_MODULE_DIR)});
    const PrintModuleApi* api = module.Api();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(api->version, kPrintModuleVersion);
    EXPECT_NE(api->showPreview, nullptr);
    EXPECT_TRUE(sink.ids.empty());
}

// Puts a module of the given contents into the folder under the print module's name.
void PlaceModule(const QTemporaryDir& folder, const QByteArray& contents) {
    QFile module(folder.filePath(QStringLiteral("%1.%2").arg(kPrintModuleName, KOYO_MODULE_SUFFIX)));
    ASSERT_TRUE(module.open(QIODevice::WriteOnly));
    module.write(contents);
}

QByteArray LibraryWithoutTheEntry() {
    const QDir platforms(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    const QFileInfoList found = platforms.entryInfoList({QStringLiteral("*qminimal.*")}, QDir::Files);
    QFile library(found.value(0).filePath());
    return library.open(QIODevice::ReadOnly) ? library.readAll() : QByteArray();
}

// A folder without the module, one whose module is no library, one whose
// library lacks the entry: printing says so each time it is asked for.
TEST(PrintModuleTest, AModuleThatCannotBeLoadedIsReportedEveryTime) {
    QTemporaryDir empty, damaged, foreign;
    PlaceModule(damaged, "not a library");
    const QByteArray library = LibraryWithoutTheEntry();
    ASSERT_FALSE(library.isEmpty());
    PlaceModule(foreign, library);
    for (const QTemporaryDir* folder : {&empty, &damaged, &foreign}) {
        test::RecordingSink sink;
        PrintModule module({folder->path()});
        EXPECT_EQ(module.Api(), nullptr);
        EXPECT_EQ(module.Api(), nullptr);
        EXPECT_EQ(sink.ids, (std::vector<unsigned>{ids::PrintModuleMissing, ids::PrintModuleMissing}));
        EXPECT_NE(sink.texts.front().find(folder->path().toStdString()), std::string::npos)
            << sink.texts.front();
    }
}

} // namespace
} // namespace koyo
