/*
 * Checks how failures become messages for the user: string templates get their arguments filled
 * in, errno values map to file causes, and a report picks its text from the cause. When a
 * FileError is given, its cause decides the message. Without one the caller's message id is used,
 * and the saving flag matters once that id is 0.
 */
#include "file/FileError.h"
#include "framework/Messages.h"
#include "framework/SaveLoadReport.h"
#include "store/DiaryStrings.h"
#include "framework/StringTable.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace koyo;

TEST(StringTable, ReplacesArguments) {
    EXPECT_EQ(FormatString(ids::ParseIntRange, "1", "12"), "1 から 12 迄の整数を入力してください。");
    EXPECT_EQ(FormatString(ids::NotKoyoFile, "/tmp/a.txt"),
              "/tmp/a.txt は百葉記KOYOのファイルではありません。");
    EXPECT_TRUE(LoadString(12345).empty());
}

TEST(SaveLoadReport, CauseMessageNamesTheFullPath) {
    test::RecordingSink sink;
    FileError error(FileCause::SharingViolation, "/home/u/日記.DYR");
    ReportSaveLoadException("/home/u/日記.DYR", &error, false, ids::FailedToOpenDoc);
    ASSERT_EQ(sink.ids.size(), 1u);
    EXPECT_EQ(sink.ids[0], 61867u);
    EXPECT_EQ(sink.texts[0], "/home/u/日記.DYR へのｱｸｾｽ中に共有違反が発生しました。");
}

TEST(SaveLoadReport, UntitledAndDefaultMessages) {
    test::RecordingSink sink;
    FileError noName(FileCause::DiskFull, "");
    ReportSaveLoadException("", &noName, true, ids::FailedToWrite);
    EXPECT_EQ(sink.texts.at(0), "無題のﾌｧｲﾙ へのｱｸｾｽ中にﾃﾞｨｽｸがいっぱいになりました。");
    // With no FileError the given id is used, and its text names only the file, not the folder.
    ReportSaveLoadException("/home/u/a.DYR", nullptr, false, ids::FailedToRead);
    EXPECT_EQ(sink.texts.at(1), "a.DYR の読み込み中に予期しないｴﾗｰが発生しました。");
    // Id 0 means the caller has no message of its own; while saving, the general save failure
    // takes its place.
    ReportSaveLoadException("/home/u/a.DYR", nullptr, true, 0);
    EXPECT_EQ(sink.ids.at(2), ids::FailedToSaveDoc);
}

TEST(FileError, CausesFromOperatingSystemErrors) {
    EXPECT_EQ(CauseFromErrno(ENOENT), FileCause::FileNotFound);
    EXPECT_EQ(CauseFromErrno(EACCES), FileCause::AccessDenied);
    EXPECT_EQ(CauseFromErrno(ENOSPC), FileCause::DiskFull);
    EXPECT_EQ(CauseFromErrno(EIO), FileCause::HardIO);
    EXPECT_EQ(CauseFromErrno(EWOULDBLOCK), FileCause::SharingViolation);
    // An errno without a mapping of its own must still give a cause.
    EXPECT_EQ(CauseFromErrno(12345), FileCause::Generic);
}
