#include "file/FileError.h"
#include "framework/SaveLoadReport.h"
#include "framework/StringIds.h"
#include "framework/StringTable.h"
#include "store/DiaryFile.h"
#include "store/DiaryStrings.h"
#include "store/StoreError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace koyo;

namespace {

// Reporting a store's errors shows each message once, in order, exactly as
// the store once showed it: a file failure as a failed open or save, damage
// and refusals with the file they name.
TEST(StoreErrorTest, ReportShowsEachRecordedMessageOnceInOrder) {
    test::TempDir dir;
    test::RecordingSink sink;
    const std::string missing = dir.File("missing.DYR");
    CDiaryFile store(KIND_DIARY);
    EXPECT_FALSE(store.Open(missing, false));
    StoreErrors errors = store.TakeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(store.TakeErrors().empty()); // taken once
    errors.push_back(StoreError::FromFile(FileError(FileCause::DiskFull, ""), ""));
    errors.push_back(StoreError::Naming(ids::BrokenFile, "/home/u/日記.DYR"));
    ReportStoreErrors(errors);

    const FileError notFound(FileCause::FileNotFound, missing);
    ReportSaveLoadException(missing, &notFound, false, ids::FailedToOpenDoc);
    ASSERT_EQ(sink.texts.size(), 4u);
    EXPECT_EQ(sink.texts[0], sink.texts[3]); // as the framework reports the failure
    EXPECT_EQ(sink.texts[1], "無題のﾌｧｲﾙ へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。");
    EXPECT_EQ(sink.texts[2], FormatString(ids::BrokenFile, "/home/u/日記.DYR"));
    for (std::size_t i = 0; i < errors.size(); ++i) {
        EXPECT_EQ(sink.ids[i], errors[i].messageId) << i;
        EXPECT_EQ(sink.texts[i], errors[i].Text()) << i;
    }
    EXPECT_EQ(errors[0].cause, FileCause::FileNotFound);
    EXPECT_EQ(errors[0].path, missing);
}

} // namespace
