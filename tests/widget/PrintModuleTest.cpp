#include "app/PrintModule.h"
#include "store/DiaryStrings.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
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

// A folder without the module, and one whose module is no library: printing
// says so each time it is asked for, and nothing is loaded.
TEST(PrintModuleTest, AModuleThatCannotBeLoadedIsReportedEveryTime) {
    QTemporaryDir empty, damaged;
    QFile junk(damaged.filePath(QStringLiteral("%1.%2").arg(kPrintModuleName, KOYO_MODULE_SUFFIX)));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a library");
    junk.close();
    for (const QString& folder : {empty.path(), damaged.path()}) {
        test::RecordingSink sink;
        PrintModule module({folder});
        EXPECT_EQ(module.Api(), nullptr);
        EXPECT_EQ(module.Api(), nullptr);
        EXPECT_EQ(sink.ids, (std::vector<unsigned>{ids::PrintModuleMissing, ids::PrintModuleMissing}));
        EXPECT_NE(sink.texts.front().find(folder.toStdString()), std::string::npos) << sink.texts.front();
    }
}

} // namespace
} // namespace koyo
