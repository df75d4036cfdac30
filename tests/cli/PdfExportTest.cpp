// koyo-cli export --format pdf as a process: the pages are drawn by the window
// program without a display; the PDF is read back with poppler's tools.

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Exports small diaries to PDF by running koyo-cli through the shell, then checks the page count
// and the text that pdfinfo and pdftotext find. SetUp creates the diary, Write fills it, and
// Export runs the command and returns the text of out.pdf. Pages reads the same out.pdf, so it is
// of use only after an export. Cli and Tool keep their output in files of the test's own folder,
// and each call overwrites the last.
class PdfExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The skip returns from SetUp, so without the two tools neither the diary is made nor the
        // test body run.
        if (std::system("command -v pdftotext >/dev/null && command -v pdfinfo >/dev/null") != 0)
            GTEST_SKIP() << "poppler-utils (pdftotext, pdfinfo) are not installed";
        ASSERT_EQ(Cli("new " + Quoted("日記.dyr")), 0);
    }

    int Cli(const std::string& words, const std::string& input = {}) {
        koyo::test::WriteAll(dir.File("in"), input);
        // HOME is the test's folder, so whatever the program looks up or writes below it stays
        // apart from the user's own files.
        const std::string command = "HOME=\"" + dir.File("") + "\" \"" KOYO_CLI_PATH "\" " + words +
                                    " <\"" + dir.File("in") + "\" >\"" + dir.File("out") +
                                    "\" 2>\"" + dir.File("err") + "\"";
        // This is the raw status of std::system, not the exit code: exit code 1 arrives as 1 * 256
        // = 256.
        return std::system(command.c_str());
    }
    std::string Tool(const std::string& words) {
        const std::string command = words + " >\"" + dir.File("tool") + "\" 2>/dev/null";
        EXPECT_EQ(std::system(command.c_str()), 0) << words;
        return koyo::test::ReadAll(dir.File("tool"));
    }
    // pdftotext spaces the footer's parts as it likes.
    static std::string WithoutBlanks(std::string text) {
        // Turns a footer such as "1 / 1" into "1/1"; line ends stay.
        std::erase(text, ' ');
        return text;
    }
    std::string Quoted(const std::string& name) const { return "\"" + dir.File(name) + "\""; }
    void Write(const std::string& date, const std::string& text) {
        // Weather 1 is what the first test expects to find as 晴れ.
        ASSERT_EQ(Cli("write " + Quoted("日記.dyr") + " " + date + " --weather 1", text), 0);
    }
    std::string Export(const std::string& from, const std::string& to) {
        EXPECT_EQ(Cli("export " + Quoted("日記.dyr") + " --format pdf --from " + from + " --to " +
                      to + " -o " + Quoted("out.pdf")),
                  0)
            << koyo::test::ReadAll(dir.File("err"));
        return Tool("pdftotext -layout " + Quoted("out.pdf") + " -");
    }
    int Pages() {
        const std::string info = Tool("pdfinfo " + Quoted("out.pdf"));
        const auto at = info.find("Pages:");
        // The label is 6 characters long and atoi skips the blanks after it. Without the label the
        // result is 0, which fails the page checks.
        return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 6);
    }

    koyo::test::TempDir dir;
};

TEST_F(PdfExportTest, AWeekOfDaysOnOnePageWithTheirDatesTextsAndTitle) {
    Write("2026-12-14", "月曜の日記。\n二行目。\n");
    Write("2026-12-20", "日曜の日記。\n");
    // One day past the end of the range, while the other two days lie exactly on its ends; this
    // shows that both ends are included.
    Write("2026-12-21", "範囲の外。\n");
    const std::string text = Export("2026-12-14", "2026-12-20");
    EXPECT_EQ(Pages(), 1);
    for (const char* expected : {"2026年12月14日（月）", "月曜の日記。", "二行目。",
                                 "2026年12月20日（日）", "日曜の日記。", "晴れ", "日記.dyr"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_NE(WithoutBlanks(text).find("1/1"), std::string::npos); // the page number
    EXPECT_EQ(text.find("範囲の外"), std::string::npos);
}

TEST_F(PdfExportTest, ALongDayGoesOnOverPagesThatAreNumbered) {
    std::string longText;
    for (int i = 1; i <= 150; ++i)
        longText += "長い一日の" + std::to_string(i) + "行目。\n";
    Write("2026-12-10", longText);
    const std::string text = Export("2026-12-01", "2026-12-31");
    EXPECT_GE(Pages(), 3);
    // Finding the last line shows that nothing is cut off at a page's end; the heading with （続き）
    // shows that the date is repeated where the day goes on.
    EXPECT_NE(text.find("長い一日の150行目。"), std::string::npos);
    EXPECT_NE(text.find("2026年12月10日（木）（続き）"), std::string::npos);
    EXPECT_NE(WithoutBlanks(text).find("2/" + std::to_string(Pages())), std::string::npos);
}

// As the other exports: the readable days are written, a damaged day is told
// and the run fails.
TEST_F(PdfExportTest, ADamagedDayIsToldAndFailsTheRunWhileTheOthersArePrinted) {
    Write("2026-12-14", "読める日。\n");
    Write("2026-12-15", "最後に書いた日。\n"); // its head is the file's last block
    const std::string diary = dir.File("日記.dyr");
    // Cuts off the last 512 bytes, which hold the head of 15 December, so that day has to be
    // written second.
    std::filesystem::resize_file(diary, std::filesystem::file_size(diary) - 512);
    EXPECT_EQ(Cli("export " + Quoted("日記.dyr") + " --format pdf --from 2026-12-14 --to 2026-12-15 -o " +
                  Quoted("out.pdf")),
              256); // exit status 1
    EXPECT_NE(koyo::test::ReadAll(dir.File("err")).find("正常に読み出せません"), std::string::npos);
    // The PDF is still written with the readable day although the run fails.
    EXPECT_NE(Tool("pdftotext -layout " + Quoted("out.pdf") + " -").find("読める日。"),
              std::string::npos);
}

TEST_F(PdfExportTest, ARangeWithoutWrittenDaysWritesNothing) {
    EXPECT_NE(Cli("export " + Quoted("日記.dyr") + " --format pdf --from 2026-01-01 --to 2026-01-31 -o " +
                  Quoted("out.pdf")),
              0);
    EXPECT_NE(koyo::test::ReadAll(dir.File("err")).find("この期間に書いた日はありません。"),
              std::string::npos);
    EXPECT_NE(Cli("export " + Quoted("日記.dyr") + " --format pdf --from 2026-01-01"), 0); // no range end
}

} // namespace
