/*
 * Runs the holidays command inside the test process and checks its exit code and what it writes.
 * The code is 0 for a printed year, 1 for a year out of range or a missing options file, and 2 for
 * a malformed command line. Year and usage errors go to the error stream, while a missing file is
 * reported through the message sink.
 */
#include "cli/HolidaysCommand.h"
#include "store/DiaryStrings.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

using namespace koyo;

namespace {

struct Result {
    int code;
    std::string out, err;
};

// Every run gets fresh streams, so the texts in a Result come from that one call.
Result Holidays(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    const int code = HolidaysCommand(args, out, err);
    return {code, out.str(), err.str()};
}

std::string ShippedSample() {
    return test::DataFolder() + "/SAMPLE.OPT";
}

} // namespace

// The output is compared whole, so an extra, missing or misplaced day fails too. September 22
// shows a day between two holidays, the 21st and the 23rd, listed in its place among them.
TEST(HolidaysCommand, PrintsTheYearInDateOrder) {
    const Result run = Holidays({"2026", "--options", ShippedSample()});
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, "2026-01-01 元日\n"
                       "2026-01-12 成人の日\n"
                       "2026-02-11 建国記念の日\n"
                       "2026-02-23 天皇誕生日\n"
                       "2026-03-20 春分の日\n"
                       "2026-04-29 昭和の日\n"
                       "2026-05-03 憲法記念日\n"
                       "2026-05-04 みどりの日\n"
                       "2026-05-05 こどもの日\n"
                       "2026-05-06 振替休日\n"
                       "2026-07-20 海の日\n"
                       "2026-08-11 山の日\n"
                       "2026-09-21 敬老の日\n"
                       "2026-09-22 国民の休日\n"
                       "2026-09-23 秋分の日\n"
                       "2026-10-12 スポーツの日\n"
                       "2026-11-03 文化の日\n"
                       "2026-11-23 勤労感謝の日\n");
}

TEST(HolidaysCommand, ReadsTheGivenOptionsFile) {
    test::TempDir dir;
    const std::string path = dir.File("mine.opt");
    // The name is written in CP932, as the options file holds it, and is expected back in UTF-8.
    test::WriteAll(path, "t\r\n\r\n[Holiday]\r\n1\r\n2,29,0,0,0," + Utf8ToCp932("閏日") + "\r\n");
    // Here the option stands before the year and in the next call after it; both orders are
    // accepted.
    EXPECT_EQ(Holidays({"--options", path, "2000"}).out, "2000-02-29 閏日\n");
    EXPECT_EQ(Holidays({"2001", "--options", path}).out, ""); // no February 29 in 2001
}

TEST(HolidaysCommand, BadYearGivesTheRangeMessage) {
    // "-5" is taken as a bad year and not as an unknown option, so it gives code 1 and not the
    // usage text.
    for (const char* year : {"1899", "3001", "20x6", "-5", " "}) {
        const Result run = Holidays({year});
        EXPECT_EQ(run.code, 1) << year;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "1900 から 3000 迄の整数を入力してください。\n") << year;
    }
}

TEST(HolidaysCommand, WrongCommandLineGivesUsage) {
    // The four cases are no year, two years, an option without its value, and the option given
    // twice.
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{},
                                               {"2026", "2027"},
                                               {"2026", "--options"},
                                               {"--options", "a", "--options", "b", "2026"}}) {
        const Result run = Holidays(args);
        EXPECT_EQ(run.code, 2);
        EXPECT_NE(run.err.find("usage: koyo-cli holidays YEAR [--options FILE]"),
                  std::string::npos);
    }
}

TEST(HolidaysCommand, MissingOptionsFileIsReported) {
    // The sink must exist before the command runs to record its message. The year is valid, so the
    // file is the only thing that can fail.
    test::RecordingSink sink;
    const Result run = Holidays({"2026", "--options", "/nonexistent/KOYO.OPT"});
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::OptionFileMissing});
}
