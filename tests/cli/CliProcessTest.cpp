// The built koyo-cli program run as a process: proves that main dispatches to
// the commands and that standard input and output reach them.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class CliProcessTest : public ::testing::Test {
protected:
    // Runs koyo-cli with the words (each quoted for the shell), feeding `input`
    // and keeping what it prints; true when it exits with 0.
    bool Run(const std::string& words, const std::string& input = {}) {
        koyo::test::WriteAll(dir.File("in"), input);
        const std::string command = "\"" KOYO_CLI_PATH "\" " + words + " <\"" + dir.File("in") +
                                    "\" >\"" + dir.File("out") + "\" 2>\"" + dir.File("err") + "\"";
        const bool ok = std::system(command.c_str()) == 0;
        out = koyo::test::ReadAll(dir.File("out"));
        err = koyo::test::ReadAll(dir.File("err"));
        return ok;
    }
    std::string Quoted(const std::string& name) const { return "\"" + dir.File(name) + "\""; }

    koyo::test::TempDir dir;
    std::string out, err;
};

TEST_F(CliProcessTest, NewWriteShowExport) {
    const std::string diary = Quoted("日記.dyr");
    ASSERT_TRUE(Run("new " + diary)) << err;
    ASSERT_TRUE(Run("write " + diary + " 2026-04-01 --weather 3", "花見 🌸\n")) << err;
    ASSERT_TRUE(Run("show " + diary + " 2026-04-01")) << err;
    EXPECT_EQ(out, "2026-04-01 (水) weather 3 feeling 0\n花見 🌸\n"
                   "\n2025-04-01 (火) weather 0 feeling 0\n"
                   "\n2024-04-01 (月) weather 0 feeling 0\n");
    ASSERT_TRUE(Run("export " + diary + " --format json")) << err;
    EXPECT_EQ(
        out,
        "[\n"
        R"(  {"year": 2026, "month": 4, "day": 1, "weekday": "水", "weather": 3, "feeling": 0, "text": "花見 🌸\r\n"})"
        "\n]\n");
}

TEST_F(CliProcessTest, FailuresReachStandardErrorAndTheExitCode) {
    EXPECT_FALSE(Run("show " + Quoted("none.dyr") + " 1999-02-29"));
    EXPECT_EQ(err, "指定した日付 1999-02-29 は間違っています。\n");
    EXPECT_FALSE(Run("frobnicate"));
    EXPECT_NE(err.find("usage:"), std::string::npos);
    EXPECT_EQ(out, "");
}

} // namespace
