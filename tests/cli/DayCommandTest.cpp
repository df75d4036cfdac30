// koyo-cli day: the encyclopedia's text and the user's note of a month and day.

#include "cli/CliArgs.h"
#include "cli/DayCommand.h"
#include "store/CAnnivFiles.h"
#include "store/DiaryStrings.h"
#include "support/AnnivFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace koyo;

namespace {

// Calls cli::DayCommand within the test process on two small anniversary files made anew for each
// test, and checks the exit code, the printed text and the message ids that a RecordingSink
// collects. Run replaces out and err, so they describe the last run only. RunInFolder goes through
// Run with KOYO_APPDIR set, for calls that leave both file paths to their defaults.
class DayCommandTest : public ::testing::Test {
protected:
    DayCommandTest() {
        test::MakeAnnivFile(encyclopedia, {{2, 29, "閏日。\r\n4年に一度。"}, {1, 1, "元日。"}});
        test::MakeAnnivFile(notes, {{2, 29, "祖父の誕生日"}});
        // Drops any ids recorded while the two files were made, so that sink.ids holds only what
        // the command reports.
        sink.Clear();
    }

    // Runs the command with the test's folder as the application folder.
    int RunInFolder(std::vector<std::string> args) {
        // The variable belongs to the whole process, so it is removed after the run; left in
        // place, it would still name this folder in the tests that follow.
        setenv("KOYO_APPDIR", dir.Path().c_str(), 1);
        const int code = Run(std::move(args));
        unsetenv("KOYO_APPDIR");
        return code;
    }

    int Run(std::vector<std::string> args) {
        std::istringstream in;
        std::ostringstream outStream, errStream;
        const int code = cli::DayCommand(args, in, outStream, errStream);
        out = outStream.str();
        err = errStream.str();
        return code;
    }

    test::TempDir dir;
    test::RecordingSink sink;
    // Both paths are built from dir while the members are initialised, which happens in order of
    // declaration, so dir must stay above them.
    std::string encyclopedia = dir.File(kEncyclopediaFileName);
    std::string notes = dir.File(kAnnivFileName);
    std::string out, err;
};

TEST_F(DayCommandTest, PrintsBothTextsOfTheLeapDay) {
    EXPECT_EQ(Run({"02-29", "--encyclopedia", encyclopedia, "--anniversaries", notes}),
              cli::kExitOk);
    // The stored text has CR LF inside and no line end at its close; the output has LF in both
    // places.
    EXPECT_EQ(out, "2月29日\n[今日はどんな日]\n閏日。\n4年に一度。\n[記念日]\n祖父の誕生日\n");
    EXPECT_TRUE(sink.ids.empty());
}

TEST_F(DayCommandTest, ADayWithoutANoteAndTheApplicationFolderAsDefault) {
    std::filesystem::remove(notes);
    EXPECT_EQ(RunInFolder({"1-1"}), cli::kExitOk);
    EXPECT_EQ(out, "1月1日\n[今日はどんな日]\n元日。\n[記念日]\n") << "no notes written yet";
    EXPECT_FALSE(std::filesystem::exists(notes)) << "nothing is created";
}

TEST_F(DayCommandTest, RefusalsPrintNothing) {
    struct Case {
        std::vector<std::string> args;
        int code;
        unsigned id;
    } cases[] = {
        {{"02-30", "--encyclopedia", encyclopedia, "--anniversaries", notes}, cli::kExitFailure,
         ids::BadDate},
        {{"13-01", "--encyclopedia", encyclopedia, "--anniversaries", notes}, cli::kExitFailure,
         ids::BadDate},
        {{"0229", "--encyclopedia", encyclopedia, "--anniversaries", notes}, cli::kExitFailure,
         ids::BadDate},
        {{"02-29", "--encyclopedia", dir.File("none.365"), "--anniversaries", notes},
         cli::kExitFailure, ids::FileErrorNone + 2},
        {{"02-29", "--encyclopedia", notes, "--anniversaries", dir.File("none.365")},
         cli::kExitFailure, ids::FileErrorNone + 2},
        {{"02-29", "--encyclopedia"}, cli::kExitUsage, 0},
        {{}, cli::kExitUsage, 0},
    };
    for (const Case& c : cases) {
        // Without this an id from an earlier case could satisfy Saw. An id of 0 marks the usage
        // errors, for which no message id is checked.
        sink.Clear();
        EXPECT_EQ(Run(c.args), c.code) << ::testing::PrintToString(c.args);
        EXPECT_EQ(out, "") << ::testing::PrintToString(c.args);
        if (c.id != 0) {
            EXPECT_TRUE(sink.Saw(c.id)) << ::testing::PrintToString(c.args);
        }
    }
}

TEST_F(DayCommandTest, AMissingEncyclopediaInTheApplicationFolderIsNamed) {
    // A missing default encyclopedia has its own id, unlike a missing path given with
    // --encyclopedia, which reports ids::FileErrorNone + 2.
    std::filesystem::remove(encyclopedia);
    EXPECT_EQ(RunInFolder({"02-29"}), cli::kExitFailure);
    EXPECT_TRUE(sink.Saw(ids::EncyclopediaMissing));
}

} // namespace
