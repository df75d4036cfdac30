// The anniversary and encyclopedia files of the application folder.

#include "store/DiaryStrings.h"
#include "store/CAnnivFiles.h"
#include "support/AnnivFixture.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace koyo;

namespace {

// Offers the one call that Show makes on a window, SetWindowText, and keeps the text public so
// that a test can preset it and read afterwards what a real window would display.
class StringWindow {
public:
    explicit StringWindow(std::string text = {}) : text(std::move(text)) {}
    void SetWindowText(const std::string& t) { text = t; }
    std::string text;
};

// Shows the day's texts in the windows as the anniversary window does.
void Show(CAnnivFiles& files, StringWindow& note, StringWindow& encyclopedia, std::uint8_t month,
          std::uint8_t day) {
    // Each text can be absent. An absent text leaves its window untouched, while a present but
    // empty one clears it, so these checks must test for presence and not for emptiness.
    const CAnnivFiles::DayTexts texts = files.ShowDayTexts(month, day);
    if (texts.anniversary)
        note.SetWindowText(*texts.anniversary);
    if (texts.encyclopedia)
        encyclopedia.SetWindowText(*texts.encyclopedia);
}

// A CAnnivFiles local to a test body is destroyed before the fixture's members, so a save made by
// its destructor still finds the folder, the sink and the fixed clock alive.
class AnnivFilesTest : public ::testing::Test {
protected:
    test::TempDir dir;
    test::RecordingSink sink;
    test::ScopedClock clock{DateTime(2026, 12, 20, 9, 0, 0)};

    std::string AnnivPath() const { return dir.File(kAnnivFileName); }
    std::string PublicPath() const { return dir.File(kEncyclopediaFileName); }
    void MakeEncyclopedia() {
        test::MakeAnnivFile(PublicPath(), {{1, 1, "元日。"}, {2, 29, "閏日。"}});
    }
    // An index of 0 asks the anniversary file and 1 the encyclopedia. The CP932 result is turned
    // into UTF-8 to compare with the literals, and a day without text becomes "(none)", which
    // keeps it apart from an empty string. Month and day are narrowed to 8 bits.
    std::string Text(CAnnivFiles& files, int which, int month, int day) {
        return Cp932ToUtf8(files
                               .GetDayText(which, static_cast<std::uint8_t>(month),
                                           static_cast<std::uint8_t>(day))
                               .value_or("(none)"));
    }
};

TEST_F(AnnivFilesTest, FirstStartWritesAnEmptyAnniversaryFileAndMissesTheEncyclopedia) {
    CAnnivFiles files(dir.Path().string());
    // The missing encyclopedia alone makes the result false although the anniversary file is ready
    // for use, so the state of each file has to be asked for separately.
    EXPECT_FALSE(files.OpenFiles());
    EXPECT_TRUE(files.HasAnniversaries());
    EXPECT_FALSE(files.HasEncyclopedia());
    EXPECT_EQ(std::filesystem::file_size(AnnivPath()), 4096u);
    // The assertion must stop the test here, because the next line reads texts[0], which would not
    // exist without a message.
    ASSERT_EQ(sink.ids, std::vector<unsigned>{ids::EncyclopediaMissing});
    EXPECT_NE(sink.texts[0].find(PublicPath()), std::string::npos);
    EXPECT_EQ(Text(files, 1, 1, 1), "(none)");
}

TEST_F(AnnivFilesTest, DayTextsOfBothFiles) {
    MakeEncyclopedia();
    test::MakeAnnivFile(AnnivPath(), {{2, 29, "うるう年の記念日"}});
    CAnnivFiles files(dir.Path().string());
    ASSERT_TRUE(files.OpenFiles());
    EXPECT_EQ(Text(files, 0, 2, 29), "うるう年の記念日");
    EXPECT_EQ(Text(files, 1, 2, 29), "閏日。");
    EXPECT_EQ(Text(files, 1, 1, 1), "元日。");
    EXPECT_EQ(Text(files, 0, 1, 1), "(none)") << "a day without a note";
    EXPECT_EQ(Text(files, 2, 1, 1), "(none)") << "no third file";
    EXPECT_TRUE(sink.ids.empty());

    StringWindow note("old"), encyclopedia("old");
    // 1 January has no note. GetDayText reports that as no value, whereas ShowDayTexts gives an
    // empty text because the file is open, and so the old note does not stay visible under the new
    // day.
    Show(files, note, encyclopedia, 1, 1);
    EXPECT_EQ(note.text, "") << "emptied for a day without a note";
    EXPECT_EQ(Cp932ToUtf8(encyclopedia.text), "元日。");
}

TEST_F(AnnivFilesTest, WindowOfAFileThatIsNotOpenIsLeftAlone) {
    CAnnivFiles files(dir.Path().string());
    // The result is false here and is not checked: the call creates the anniversary file but finds
    // no encyclopedia, which gives one window of an open file and one of a file that is not.
    files.OpenFiles();
    StringWindow note("old"), encyclopedia("kept");
    Show(files, note, encyclopedia, 3, 3);
    EXPECT_EQ(note.text, "");
    EXPECT_EQ(encyclopedia.text, "kept");
}

TEST_F(AnnivFilesTest, SavedNoteTellsTheListenerAndReachesTheDiskWhenSaved) {
    CAnnivFiles files(dir.Path().string());
    files.OpenFiles();
    std::vector<std::pair<int, int>> told;
    files.SetChangeListener([&](std::uint8_t m, std::uint8_t d) { told.emplace_back(m, d); });

    // The second argument says whether the edit was modified. True as a result means that nothing
    // failed, not that something was stored.
    EXPECT_TRUE(files.SaveAnniversaryText(Utf8ToCp932("結婚記念日"), false, 6, 1));
    EXPECT_TRUE(told.empty()) << "an unmodified edit writes nothing";
    EXPECT_EQ(Text(files, 0, 6, 1), "(none)");

    EXPECT_TRUE(files.SaveAnniversaryText(Utf8ToCp932("結婚記念日"), true, 6, 1));
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{6, 1}}));
    EXPECT_EQ(Text(files, 0, 6, 1), "結婚記念日");
    EXPECT_EQ(test::AnnivTextOnDisk(AnnivPath(), 6, 1), "") << "in the working copy only";

    EXPECT_TRUE(files.SaveAnniversaries(false));
    EXPECT_EQ(test::AnnivTextOnDisk(AnnivPath(), 6, 1), "結婚記念日");
}

TEST_F(AnnivFilesTest, ClosingSavesAndTheFirstSaveKeepsThePreviousVersion) {
    test::MakeAnnivFile(AnnivPath(), {{5, 5, "前の版"}});
    {
        // The block ends before the disk is read, so the checks also cover the destructor running
        // after an explicit CloseFiles.
        CAnnivFiles files(dir.Path().string());
        files.OpenFiles();
        files.SaveAnniversaryText(Utf8ToCp932("新しい版"), true, 5, 5);
        files.CloseFiles(true);
        EXPECT_FALSE(files.HasAnniversaries());
    }
    EXPECT_EQ(test::AnnivTextOnDisk(AnnivPath(), 5, 5), "新しい版");
    EXPECT_EQ(test::AnnivTextOnDisk(dir.File("MYANIV.36$"), 5, 5), "前の版");
}

TEST_F(AnnivFilesTest, DestructorSavesTheNotes) {
    {
        // Neither SaveAnniversaries nor CloseFiles is called, which leaves the destructor as the
        // one place that can write the note.
        CAnnivFiles files(dir.Path().string());
        files.OpenFiles();
        files.SaveAnniversaryText(Utf8ToCp932("メモ"), true, 12, 31);
    }
    EXPECT_EQ(test::AnnivTextOnDisk(AnnivPath(), 12, 31), "メモ");
}

TEST_F(AnnivFilesTest, ADiaryUnderTheAnniversaryNameIsRefusedAndKept) {
    {
        // The block destroys the diary store before the same path is opened as an anniversary
        // file, so the refusal cannot come from a file still held by the store.
        CDiaryFile diary(KIND_DIARY);
        ASSERT_TRUE(diary.Create());
        ASSERT_TRUE(diary.Save(AnnivPath(), false, false));
    }
    const std::string before = test::ReadAll(AnnivPath());
    CAnnivFiles files(dir.Path().string());
    files.OpenFiles();
    EXPECT_FALSE(files.HasAnniversaries());
    EXPECT_TRUE(sink.Saw(ids::DiaryAsAnniv));
    // Closing comes before the comparison because it is a point at which notes are saved, and a
    // save would overwrite the diary.
    files.CloseFiles();
    EXPECT_EQ(test::ReadAll(AnnivPath()), before);
}

TEST_F(AnnivFilesTest, ADamagedAnniversaryFileIsNotReplaced) {
    test::WriteAll(AnnivPath(), "not a container at all, just some bytes");
    const std::string before = test::ReadAll(AnnivPath());
    CAnnivFiles files(dir.Path().string());
    files.OpenFiles();
    EXPECT_FALSE(files.HasAnniversaries());
    EXPECT_TRUE(sink.Saw(ids::NotKoyoFile));
    // Even an edit marked as modified returns true when no anniversary file is open. The
    // comparison at the end shows that neither this call nor CloseFiles touched the damaged bytes.
    EXPECT_TRUE(files.SaveAnniversaryText("x", true, 1, 1)) << "nothing to write";
    files.CloseFiles();
    EXPECT_EQ(test::ReadAll(AnnivPath()), before);
}

} // namespace
