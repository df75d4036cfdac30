// The document on a real store, with the views, dialogs and machinery around
// it replaced by a fake host.

#include "document/CKoyoDoc.h"
#include "document/DocumentHost.h"
#include "document/DiaryCommands.h"
#include "file/FileError.h"
#include "store/DiaryStrings.h"
#include "store/WorkCopies.h"
#include "store/TextSeal.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "text/Cp932.h"
#include "file/File.h"
#include "support/DocumentTestAccess.h"
#include "support/TestSupport.h"
#include "features/PasswordEntry.h"
#include "store/PasswordCheck.h"
#include "store/PasswordLine.h"
#include "support/DiaryFileTestAccess.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <ostream>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace koyo;

namespace koyo {
// Drives a real document on a real store through command ids and the open and save calls, while a
// fake host stands in for views, dialogs and the surrounding machinery. A test typically puts an
// answer or typed text into the host and sends a command; the document stores the typed text,
// acts, and on a change of date calls UpdateAllViews, which reloads the edit from the store.
// Results are then read from the document, the store, the host's records and the messages in the
// sink. The fixtures build on one another: a new diary, then a saved one, then one with a
// password.
void PrintTo(const DiaryDate& date, std::ostream* out) {
    *out << date.year << '-' << int(date.month) << '-' << int(date.day);
}
} // namespace koyo

namespace {

// The today row's edit: what it shows, or what the user typed there.
struct FakeEdit {
    std::string text;
};

// Plays the views (reloading the today edit on every update, as the today
// view does), the jump dialog and the document machinery.
class FakeHost : public DocumentHost {
public:
    explicit FakeHost(const test::TempDir& dir)
        : settings(dir.File("settings.ini")), options(settings, dir.Path().string()) {}

    void UpdateAllViews(unsigned hint) override {
        // The hints are kept in order, so a test can tell one update from none or from several. A
        // refused step must add nothing here.
        hints.push_back(hint);
        // doc is null in a host that was not connected to its document, as in the quit test, and a
        // document can also be without a diary after a failed load. Both give an empty edit.
        if (doc && doc->HasDiary())
            edit.text = doc->TextOf(doc->Entry(0))->text;
        else
            edit.text.clear();
        // The edit now shows what is stored. Were the flag left set, the next command would store
        // the reloaded text as if the user had typed it.
        editModified = false;
    }
    std::optional<std::string> TypedTodayText() const override {
        // No value means the user changed nothing, which is different from a text that was changed
        // to an empty one.
        return editModified ? std::optional(edit.text) : std::nullopt;
    }
    std::optional<DiaryDate> AskJumpDate(const DiaryDate& preset) override {
        jumpPresets.push_back(preset);
        // The answer is not used up, so it serves each later jump until a test replaces it.
        return jumpAnswer;
    }
    bool SaveThroughFramework() override {
        // Nothing is written here; the test decides through the preset result whether the save
        // counts as done.
        ++frameworkSaves;
        return frameworkSaveResult;
    }
    void PostClose() override { ++closeRequests; }
    void ShowAnniversaryWindow(const DiaryDate& date) override { anniversaryWindows.push_back(date); }
    std::optional<DiaryDate> AskEntryListDate(CDiaryFile&, bool search,
                                              const DiaryDate& current) override {
        entryLists.push_back({search, current});
        return entryListAnswer;
    }
    void PrintDiary(CDiaryFile&, bool toPdf, const DiaryDate& shown) override {
        prints.push_back({toPdf, shown});
    }
    bool IsDefaultNameInRecentFiles() const override { return defaultNameInRecentFiles; }
    // The password window: each queued text is typed and OK pressed, as long
    // as the window stays; running out of texts is Cancel.
    bool AskOpenPassword(const std::string& fileTitle, const PasswordCheck& check) override {
        passwordTitles.push_back(fileTitle);
        PasswordEntry entry(check);
        // PasswordEntry judges each text. Retry keeps the window open for the next one, while
        // acceptance or the last allowed failure ends it at once and leaves any further texts in
        // the queue.
        while (!typedPasswords.empty()) {
            const std::string typed = typedPasswords.front();
            typedPasswords.pop_front();
            const PasswordEntry::Outcome outcome = entry.Submit(typed);
            if (outcome != PasswordEntry::Outcome::Retry)
                return outcome == PasswordEntry::Outcome::Accepted;
        }
        return false;
    }
    std::optional<PasswordChoice> AskPasswordSettings(const std::string& fileTitle,
                                                      bool protectedNow, bool encryptedNow) override {
        // Both password windows record their titles in this one list, so its size counts the
        // settings window as well as the question.
        passwordTitles.push_back(fileTitle);
        settingsShownProtected.push_back(protectedNow);
        settingsShownEncrypted.push_back(encryptedNow);
        return passwordChoice;
    }
    COptionData& Options() override { return options; }

    // The user types into the today row.
    void Type(const std::string& text) {
        // The document is not told; it fetches the text through TypedTodayText when the next
        // command or save stores the edit.
        edit.text = text;
        editModified = true;
    }

    // Has to be declared before options, which is built from it; members are initialised in the
    // order of their declaration.
    FileSettingsStore settings;
    COptionData options;
    // Not owned. The fixture sets it once the document exists, since the host has to be there
    // first.
    CKoyoDoc* doc = nullptr;
    std::vector<std::pair<bool, DiaryDate>> entryLists;
    std::optional<DiaryDate> entryListAnswer;
    std::vector<std::pair<bool, DiaryDate>> prints; // to PDF, date shown
    FakeEdit edit;
    bool editModified = false;
    std::vector<unsigned> hints;
    std::optional<DiaryDate> jumpAnswer;
    std::vector<DiaryDate> jumpPresets;
    std::vector<DiaryDate> anniversaryWindows;
    bool frameworkSaveResult = true;
    int frameworkSaves = 0;
    int closeRequests = 0;
    bool defaultNameInRecentFiles = false;
    std::deque<std::string> typedPasswords;
    std::vector<std::string> passwordTitles;
    std::vector<bool> settingsShownProtected;
    std::optional<PasswordChoice> passwordChoice;
    std::vector<bool> settingsShownEncrypted;
};

// The fixture's clock is set to this day, so it is what the document takes for today.
const DiaryDate kToday{2026, 12, 20};

class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The host must know the document before the new diary is made, or the first update could
        // not load the edit. The sink is cleared last, so that tests see only the messages they
        // cause themselves.
        host.doc = &doc;
        ASSERT_TRUE(doc.OnNewDocument());
        sink.Clear();
    }

    DiaryDate Shown() const { return doc.Date(); }
    // The document's store, which the tests read and put in the states of a
    // full or read-only disk.
    CDiaryFile* Store() { return DocumentTestAccess::Store(doc); }

    void JumpTo(DiaryDate date) {
        // The date goes in by way of the jump dialog, so a jump also stores the text typed on the
        // day being left. A failed ASSERT ends only this helper, not the calling test.
        host.jumpAnswer = date;
        ASSERT_TRUE(doc.OnCommand(cmd::Jump));
        ASSERT_EQ(Shown(), date);
    }

    // Like JumpTo, but reaches 29 February of a common year too, which only
    // stepping by day leads to.
    void GoTo(DiaryDate date) {
        // The jump refuses dates that do not exist. For 2025-02-29 this jumps to 2025-02-28 and
        // takes one step forward, as the day step passes through the 29th in every year.
        if (IsValidDate(date.year, date.month, date.day))
            return JumpTo(date);
        JumpTo({date.year, date.month, static_cast<std::uint8_t>(date.day - 1)});
        doc.OnCommand(cmd::NextDay);
        ASSERT_EQ(Shown(), date);
    }

    bool Enabled(unsigned id) {
        CommandState state;
        // The document must recognise the command at all; a command it leaves to others would
        // otherwise look like a disabled one.
        EXPECT_TRUE(doc.OnUpdateCommand(id, state)) << id;
        return state.enabled;
    }

    // The text stored for a day, empty when none.
    std::string StoredText(DiaryDate date) {
        auto entry = Store()->GetEntry(date.year, date.month, date.day);
        // A head block of 0 marks a day without text. A text that cannot be read also comes back
        // empty, so an empty result alone does not prove that nothing was written.
        if (!entry || entry->headBlock == 0)
            return {};
        return Store()->ReadEntryText(entry->headBlock).value_or(std::string());
    }

    // Saves the diary under a name in the test folder.
    std::string SaveAs(const std::string& name) {
        std::string path = dir.File(name);
        EXPECT_TRUE(doc.OnSaveDocument(path));
        // No framework runs here to name the document after a save, so the helper does that as
        // well.
        doc.SetPathName(path);
        return path;
    }

    test::TempDir dir;
    test::RecordingSink sink;
    test::ScopedClock clock{DateTime(kToday.year, kToday.month, kToday.day, 9, 30, 0)};
    FakeHost host{dir};
    // Order matters: the host needs the folder, and the document needs the host and the fixed
    // clock. Destruction runs backwards, so the document goes while its host still exists.
    CKoyoDoc doc{host};
};

// --- new diary and dates -------------------------------------------------------

TEST_F(DocumentTest, NewDiaryShowsTodayWithThreeYears) {
    EXPECT_EQ(Shown(), kToday);
    EXPECT_EQ(doc.Slot(), GetDaySlot(12, 20));
    EXPECT_FALSE(doc.IsModified());
    ASSERT_TRUE(Store());
    for (std::size_t k = 0; k < CKoyoDoc::kShownYears; ++k) {
        ASSERT_TRUE(doc.Entry(k));
        // Row k shows the same day k years back: 2026, 2025 and 2024. Only row 0 can be written.
        EXPECT_EQ(doc.Entry(k)->year, static_cast<std::uint16_t>(kToday.year - k));
        EXPECT_EQ(doc.Entry(k)->writable, k == 0);
    }
    EXPECT_FALSE(Enabled(cmd::GoToday));
}

TEST_F(DocumentTest, NewDiaryTitleAvoidsTheDefaultNameOfARecentFile) {
    const struct {
        bool inRecentFiles;
        const char* title;
    } cases[] = {{true, "名称未設定"}, {false, "vu"}};
    for (const auto& c : cases) {
        // The document keeps this title when the default name is free and replaces it when a
        // recent file already has that name.
        doc.SetTitle("vu"); // set by the machinery before the new step
        host.defaultNameInRecentFiles = c.inRecentFiles;
        ASSERT_TRUE(doc.OnNewDocument());
        EXPECT_EQ(doc.GetTitle(), c.title) << c.inRecentFiles;
    }
}

TEST_F(DocumentTest, EnableRulesAtTheEndsOfTheRange) {
    const struct {
        DiaryDate date;
        // The steps stop at 1900-01-01 and 3000-12-31. A year step depends on the year alone, so
        // it is off on 1900-12-31 although the day step back is on.
        bool prevDay, nextDay, prevYear, nextYear;
    } cases[] = {
        {{1900, 1, 1}, false, true, false, true},
        {{1900, 12, 31}, true, true, false, true},
        {{1901, 1, 1}, true, true, true, true},
        {{2999, 12, 31}, true, true, true, true},
        {{3000, 1, 1}, true, true, true, false},
        {{3000, 12, 31}, true, false, true, false},
    };
    for (const auto& c : cases) {
        JumpTo(c.date);
        SCOPED_TRACE(testing::PrintToString(c.date));
        EXPECT_EQ(Enabled(cmd::PrevDay), c.prevDay);
        EXPECT_EQ(Enabled(cmd::NextDay), c.nextDay);
        EXPECT_EQ(Enabled(cmd::PrevYear), c.prevYear);
        EXPECT_EQ(Enabled(cmd::NextYear), c.nextYear);
        EXPECT_TRUE(Enabled(cmd::GoToday));
    }
}

TEST_F(DocumentTest, PreviousYearIsDisabledOnEveryDayOf1900) {
    JumpTo({1900, 1, 1});
    // Goes through every day slot once. 1900 was no leap year, yet 29 February has its slot, so
    // the walk takes 366 steps to reach 1901-01-01.
    for (DaySlot s = 0; s <= kLastSlot; ++s) {
        ASSERT_EQ(doc.Date().year, 1900);
        ASSERT_EQ(doc.Slot(), s);
        EXPECT_FALSE(Enabled(cmd::PrevYear)) << s;
        EXPECT_EQ(Enabled(cmd::PrevDay), s != 0) << s;
        EXPECT_TRUE(Enabled(cmd::NextYear)) << s;
        doc.OnCommand(cmd::NextDay);
    }
    EXPECT_EQ(Shown(), (DiaryDate{1901, 1, 1}));
    EXPECT_TRUE(Enabled(cmd::PrevYear));
}

TEST_F(DocumentTest, NextYearIsDisabledOnEveryDayOf3000) {
    JumpTo({3000, 12, 31});
    // An int, because the loop ends when the counter falls below 0, which an unsigned type could
    // never do.
    for (int s = kLastSlot; s >= 0; --s) {
        ASSERT_EQ(doc.Date().year, 3000);
        ASSERT_EQ(doc.Slot(), s);
        EXPECT_FALSE(Enabled(cmd::NextYear)) << s;
        EXPECT_EQ(Enabled(cmd::NextDay), s != kLastSlot) << s;
        EXPECT_TRUE(Enabled(cmd::PrevYear)) << s;
        doc.OnCommand(cmd::PrevDay);
    }
    EXPECT_EQ(Shown(), (DiaryDate{2999, 12, 31}));
    EXPECT_TRUE(Enabled(cmd::NextYear));
}

TEST_F(DocumentTest, ADisabledStepLeavesTheDateWhereItIs) {
    JumpTo({3000, 12, 31});
    host.hints.clear();
    // The command still counts as handled although it does nothing; the missing update shows that
    // the step was refused.
    EXPECT_TRUE(doc.OnCommand(cmd::NextDay));
    EXPECT_TRUE(doc.OnCommand(cmd::NextYear));
    EXPECT_EQ(Shown(), (DiaryDate{3000, 12, 31}));
    EXPECT_TRUE(host.hints.empty());
}

TEST_F(DocumentTest, StepsWalkAllSlotsIncluding29FebruaryOfCommonYears) {
    // A year step keeps month and day, so 2024-02-29 leads to 2025-02-29. Such a day is shown but
    // cannot be written; 2000 was a leap year and 1900 was not, hence their different results.
    const struct {
        DiaryDate from;
        unsigned command;
        DiaryDate to;
        bool writable;
    } cases[] = {
        {{2025, 3, 1}, cmd::PrevDay, {2025, 2, 29}, false},
        {{2025, 2, 28}, cmd::NextDay, {2025, 2, 29}, false},
        {{2024, 2, 29}, cmd::NextYear, {2025, 2, 29}, false},
        {{2024, 2, 29}, cmd::PrevYear, {2023, 2, 29}, false},
        {{2000, 2, 28}, cmd::NextDay, {2000, 2, 29}, true},
        {{1900, 2, 28}, cmd::NextDay, {1900, 2, 29}, false},
        {{2025, 2, 29}, cmd::NextDay, {2025, 3, 1}, true},
        {{2025, 12, 31}, cmd::NextDay, {2026, 1, 1}, true},
        {{2026, 1, 1}, cmd::PrevDay, {2025, 12, 31}, true},
    };
    for (const auto& c : cases) {
        GoTo(c.from);
        host.hints.clear();
        EXPECT_TRUE(doc.OnCommand(c.command));
        SCOPED_TRACE(testing::PrintToString(c.from) + " -> " + testing::PrintToString(c.to));
        EXPECT_EQ(Shown(), c.to);
        EXPECT_EQ(doc.Slot(), GetDaySlot(c.to.month, c.to.day));
        ASSERT_TRUE(doc.Entry(0));
        EXPECT_EQ(doc.Entry(0)->writable, c.writable);
        // Weekday 0 marks a day that does not exist, so it must appear exactly when the day cannot
        // be written.
        EXPECT_EQ(doc.Entry(0)->weekday == 0, !c.writable);
        // Hint 0, and once only: a step must not reload the views twice.
        EXPECT_EQ(host.hints, std::vector<unsigned>{0});
    }
}

TEST_F(DocumentTest, PreviousDayFrom1MarchOfACommonYearPassesThe29th) {
    JumpTo({2025, 3, 1});
    doc.OnCommand(cmd::PrevDay);
    EXPECT_EQ(Shown(), (DiaryDate{2025, 2, 29}));
    EXPECT_FALSE(doc.Entry(0)->writable);
    doc.OnCommand(cmd::PrevDay);
    EXPECT_EQ(Shown(), (DiaryDate{2025, 2, 28}));
    EXPECT_TRUE(doc.Entry(0)->writable);
}

TEST_F(DocumentTest, PastYearsAreNeverWritable) {
    JumpTo({2024, 2, 29});
    doc.OnCommand(cmd::NextYear);
    doc.OnCommand(cmd::NextYear);
    doc.OnCommand(cmd::NextYear);
    doc.OnCommand(cmd::NextYear); // 2028-02-29: the years before are 2027 and 2026
    ASSERT_EQ(Shown(), (DiaryDate{2028, 2, 29}));
    EXPECT_TRUE(doc.Entry(0)->writable);
    EXPECT_FALSE(doc.Entry(1)->writable);
    EXPECT_FALSE(doc.Entry(2)->writable);
    // On 2028-02-29 the two earlier rows do not exist as dates either. 1 June exists in every
    // year, so here the rows are closed only because they are past years.
    JumpTo({2026, 6, 1});
    EXPECT_FALSE(doc.Entry(1)->writable);
    EXPECT_FALSE(doc.Entry(2)->writable);
}

TEST_F(DocumentTest, TodayCommandComesBackToToday) {
    EXPECT_FALSE(Enabled(cmd::GoToday));
    JumpTo({1999, 9, 9});
    EXPECT_TRUE(Enabled(cmd::GoToday));
    host.hints.clear();
    doc.OnCommand(cmd::GoToday);
    EXPECT_EQ(Shown(), kToday);
    EXPECT_EQ(host.hints, std::vector<unsigned>{0});
    EXPECT_FALSE(Enabled(cmd::GoToday));
}

TEST_F(DocumentTest, JumpStartsAtTodayAndTakesOnlyExistingDates) {
    JumpTo({1999, 9, 9});
    EXPECT_EQ(host.jumpPresets.back(), kToday);
    JumpTo({2005, 5, 5});
    EXPECT_EQ(host.jumpPresets.back(), kToday); // not the day shown
    host.hints.clear();
    // In turn the cancelled dialog, a day missing from the calendar, and a date beyond the last
    // year shown. The command stays enabled for all of them.
    const std::optional<DiaryDate> refused[] = {std::nullopt, DiaryDate{1999, 2, 29},
                                                DiaryDate{3001, 1, 1}};
    for (const auto& answer : refused) {
        host.jumpAnswer = answer;
        EXPECT_TRUE(Enabled(cmd::Jump));
        EXPECT_TRUE(doc.OnCommand(cmd::Jump));
        EXPECT_EQ(Shown(), (DiaryDate{2005, 5, 5}));
    }
    EXPECT_TRUE(host.hints.empty());
}

// --- written days ------------------------------------------------------------

TEST_F(DocumentTest, WrittenDayCommandsAreDisabledInANewDiary) {
    EXPECT_FALSE(Enabled(cmd::PrevWrittenDay));
    EXPECT_FALSE(Enabled(cmd::NextWrittenDay));
}

TEST_F(DocumentTest, WrittenDayCommandsFindTextsAndMarksOnlyDays) {
    JumpTo({2026, 3, 10});
    // A mark is written to the diary right away, while typed text waits until the day is left.
    ASSERT_TRUE(doc.SetWeather(3)); // a day with a mark and no text
    JumpTo({2026, 5, 1});
    host.Type("text");
    // Leaving 1 May stores its text. From 1 April the nearest written days are then 10 March
    // behind and 1 May ahead, with nothing beyond either, so each command goes off at its end.
    JumpTo({2026, 4, 1});
    ASSERT_EQ(StoredText({2026, 5, 1}), "text");

    EXPECT_TRUE(Enabled(cmd::PrevWrittenDay));
    doc.OnCommand(cmd::PrevWrittenDay);
    EXPECT_EQ(Shown(), (DiaryDate{2026, 3, 10}));
    EXPECT_EQ(doc.Entry(0)->weather, 3);
    EXPECT_FALSE(Enabled(cmd::PrevWrittenDay));

    EXPECT_TRUE(Enabled(cmd::NextWrittenDay));
    doc.OnCommand(cmd::NextWrittenDay);
    EXPECT_EQ(Shown(), (DiaryDate{2026, 5, 1}));
    EXPECT_EQ(host.edit.text, "text");
    EXPECT_FALSE(Enabled(cmd::NextWrittenDay));
    EXPECT_TRUE(Enabled(cmd::PrevWrittenDay));
}

TEST_F(DocumentTest, WrittenDaysBeyond3000AreNotOffered) {
    // An entry the store can hold but the diary cannot show.
    auto late = Store()->GetEntry(3050, 1, 1);
    // Written straight to the store, since the document offers no way to reach that year.
    ASSERT_TRUE(Store()->WriteEntryText(*late, "late"));
    JumpTo({3000, 6, 1});
    EXPECT_FALSE(Enabled(cmd::NextWrittenDay));
    // Sent although disabled, to show that the command itself refuses as well and does not rely on
    // the menu state.
    doc.OnCommand(cmd::NextWrittenDay);
    EXPECT_EQ(Shown(), (DiaryDate{3000, 6, 1}));
}

// --- editing -------------------------------------------------------------------

TEST_F(DocumentTest, CommitStoresTheTextOnlyWhenTheEditReportsAChange) {
    const std::string japanese = Utf8ToCp932("今日は晴れ");
    const struct {
        DiaryDate date;
        bool changed;
        bool stored;
    } cases[] = {
        {{2026, 4, 4}, false, false},
        {{2026, 4, 5}, true, true},
        {{2025, 2, 29}, true, false}, // a day that does not exist takes no text
    };
    for (const auto& c : cases) {
        GoTo(c.date);
        // Clears the modified flag, so that the flag checked below comes from the commit alone.
        ASSERT_TRUE(doc.OnSaveDocument(dir.File("commit.DYR")));
        ASSERT_FALSE(doc.IsModified());
        // Text and flag are set apart instead of through Type, so the first case can show a
        // differing text that was not reported as changed. That one must not be stored.
        host.edit.text = japanese;
        host.editModified = c.changed;
        doc.OnCommand(cmd::NextDay);
        SCOPED_TRACE(testing::PrintToString(c.date));
        EXPECT_EQ(StoredText(c.date), c.stored ? japanese : "");
        EXPECT_EQ(doc.IsModified(), c.stored);
    }
}

// In a new diary, and in one just opened, whose working copy the first
// change makes.
TEST_F(DocumentTest, ATextThatCannotBeStoredKeepsTheDateAndTheEdit) {
    // Makes each file call from the first one on fail as on a full disk. Being an object, it ends
    // the fault with its block, however the block is left.
    struct Faults {
        Faults() { FileFaults::Arm(1, FileFaults::Kind::DiskFull, true); }
        ~Faults() { FileFaults::Disarm(); }
    };
    // The first round runs on the new diary. The second runs on the diary reopened at the end of
    // the first, which has no working copy until something changes.
    for (const std::string text : {"kept", "kept again"}) {
        SCOPED_TRACE(text);
        JumpTo({2026, 4, 5});
        host.Type(text);
        sink.Clear();
        {
            Faults diskFull;
            EXPECT_TRUE(doc.OnCommand(cmd::NextDay));
        }
        EXPECT_FALSE(sink.ids.empty());
        EXPECT_EQ(Shown(), (DiaryDate{2026, 4, 5}));
        // The edit survives because the refused step sends no update, and an update would reload
        // it from the store.
        EXPECT_EQ(host.edit.text, text);
        EXPECT_TRUE(doc.IsModified());

        doc.OnCommand(cmd::NextDay); // the disk has room again
        EXPECT_EQ(Shown(), (DiaryDate{2026, 4, 6}));
        // The edit still counted as changed after the failure, so the repeated step stored the
        // text without its being typed again.
        EXPECT_EQ(StoredText({2026, 4, 5}), text);
        const std::string path = SaveAs("kept.DYR");
        ASSERT_TRUE(doc.OnOpenDocument(path));
        // Sets up the second round: its first write has to create the working copy while the disk
        // is full.
        EXPECT_TRUE(Store()->WorkPath().empty());
    }
}

// A full diary keeps what fits and says so once; the text stays in the edit
// for one step, so it can be copied out, and the next step moves on. The
// diary can still be saved under another name.
TEST_F(DocumentTest, AFullDiaryLetsTheUserMoveOn) {
    JumpTo({2026, 4, 5});
    DiaryFileTestAccess::SetNextBlock(*Store(), 0xFFFF); // no block is left
    host.Type("kept");
    // This step stores what it can, reports the full file and stays on the day. The same text is
    // not reported a second time, so the next step goes through.
    ASSERT_TRUE(doc.OnCommand(cmd::NextDay));
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::FileFull});
    EXPECT_EQ(Shown(), (DiaryDate{2026, 4, 5}));
    EXPECT_EQ(host.edit.text, "kept");
    ASSERT_TRUE(doc.OnCommand(cmd::NextDay));
    EXPECT_EQ(Shown(), (DiaryDate{2026, 4, 6}));
    EXPECT_EQ(sink.ids.size(), 1u);

    host.Type("also kept");
    ASSERT_TRUE(doc.OnCommand(cmd::NextDay));
    EXPECT_EQ(Shown(), (DiaryDate{2026, 4, 6})); // a new text is told of again
    EXPECT_EQ(sink.ids.size(), 2u);
    SaveAs("other.DYR");
    // The save meets the same text that was already reported, so it goes ahead without a further
    // message.
    EXPECT_EQ(sink.ids.size(), 2u);
    EXPECT_TRUE(doc.IsModified()); // the whole text is not in the file
}

TEST_F(DocumentTest, MarksGoToTheCurrentYearOfExistingDaysOnly) {
    GoTo({2025, 2, 29});
    EXPECT_FALSE(doc.SetWeather(1));
    EXPECT_FALSE(doc.SetFeeling(1));
    EXPECT_FALSE(doc.IsModified());

    JumpTo({2025, 2, 28});
    // Marks run up to kMarkCount inclusive; one more is refused and leaves the day as it was.
    EXPECT_FALSE(doc.SetWeather(kMarkCount + 1));
    EXPECT_TRUE(doc.SetWeather(kMarkCount));
    EXPECT_TRUE(doc.SetFeeling(5));
    EXPECT_TRUE(doc.IsModified());
    // Leaves the day and comes back, so that the marks checked below have been through the diary.
    JumpTo({2026, 1, 1});
    JumpTo({2025, 2, 28});
    EXPECT_EQ(doc.Entry(0)->weather, kMarkCount);
    EXPECT_EQ(doc.Entry(0)->feeling, 5);
}

// --- saving and quitting ---------------------------------------------------------

TEST_F(DocumentTest, SaveStoresTheEditFirstAndClearsTheFlag) {
    host.Type("saved with the file");
    const std::string path = SaveAs("save.DYR");
    EXPECT_FALSE(doc.IsModified());
    doc.DeleteContents(); // lets go of the file
    CDiaryFile reopened(KIND_DIARY);
    // Opened for reading by a store of its own, so the check rests on the file and not on what the
    // document holds in memory.
    ASSERT_TRUE(reopened.Open(path, true));
    auto entry = reopened.GetEntry(kToday.year, kToday.month, kToday.day);
    ASSERT_NE(entry->headBlock, 0);
    EXPECT_EQ(reopened.ReadEntryText(entry->headBlock).value_or(""), "saved with the file");
}

TEST_F(DocumentTest, SaveAndQuit) {
    // An unchanged diary closes without a save. A changed one is saved through the framework, and
    // only a failed save brings the question: Yes closes all the same, No leaves the document open
    // with no close request.
    const struct {
        bool modified;
        bool saved;
        Answer quitAnyway;
        int frameworkSaves;
        bool asked;
        int closeRequests;
    } cases[] = {
        {false, true, Answer::No, 0, false, 1},
        {true, true, Answer::No, 1, false, 1},
        {true, false, Answer::Yes, 1, true, 1},
        {true, false, Answer::No, 1, true, 0},
    };
    for (const auto& c : cases) {
        // Each case has its own host and document, so that the counters start at 0.
        FakeHost fresh(dir);
        CKoyoDoc quitting(fresh);
        ASSERT_TRUE(quitting.OnNewDocument());
        quitting.SetModifiedFlag(c.modified);
        fresh.frameworkSaveResult = c.saved;
        sink.Clear();
        if (c.asked)
            sink.QueueAnswer(c.quitAnyway);
        EXPECT_TRUE(quitting.OnCommand(cmd::SaveAndQuit));
        SCOPED_TRACE(testing::Message() << c.modified << c.saved);
        EXPECT_EQ(fresh.frameworkSaves, c.frameworkSaves);
        EXPECT_EQ(sink.Saw(ids::ExitWithoutSave), c.asked);
        EXPECT_EQ(fresh.closeRequests, c.closeRequests);
    }
}

TEST_F(DocumentTest, ForcedBackupNeedsASavedDiaryAndABackupFolder) {
    host.options.m_bIsBackUp = 1;
    host.options.m_strBackUpDir = dir.File("backup");
    EXPECT_FALSE(Enabled(cmd::ForcedBackup)); // untitled
    SaveAs("backup.DYR");
    EXPECT_TRUE(Enabled(cmd::ForcedBackup));

    // One condition is taken away at a time and put back before the next, so each refusal has a
    // single cause.
    host.options.m_bIsBackUp = 0;
    EXPECT_FALSE(Enabled(cmd::ForcedBackup));
    host.options.m_bIsBackUp = 1;
    host.options.m_strBackUpDir.clear();
    EXPECT_FALSE(Enabled(cmd::ForcedBackup));
    host.options.m_strBackUpDir = dir.File("backup");

    DiaryFileTestAccess::SetReadOnly(*Store(), true);
    EXPECT_FALSE(Enabled(cmd::ForcedBackup));
    DiaryFileTestAccess::SetReadOnly(*Store(), false);
}

TEST_F(DocumentTest, ForcedBackupSavesEvenWithoutChanges) {
    host.options.m_bIsBackUp = 1;
    host.options.m_strBackUpDir = dir.File("backup");
    const std::string path = SaveAs("force.DYR");
    const int saves = Store()->SaveCount();
    ASSERT_TRUE(doc.OnSaveDocument(path)); // nothing changed: nothing written
    EXPECT_EQ(Store()->SaveCount(), saves);
    EXPECT_TRUE(doc.OnCommand(cmd::ForcedBackup));
    // The forced save writes an unchanged diary, so the count goes up by exactly one, where the
    // plain save above left it alone.
    EXPECT_EQ(Store()->SaveCount(), saves + 1);
    EXPECT_EQ(Store()->Path(), path);
}

TEST_F(DocumentTest, SaveAndQuitIsAlwaysThereAndTheMachineryKeepsItsCommands) {
    EXPECT_TRUE(Enabled(cmd::SaveAndQuit));
    // Saving and opening belong to the machinery.
    CommandState state;
    // False leaves the command to the framework. The document must not claim it, or the
    // framework's own saving and opening would never run.
    EXPECT_FALSE(doc.OnUpdateCommand(cmd::FileSave, state));
    EXPECT_FALSE(doc.OnCommand(cmd::FileOpen));
}

TEST_F(DocumentTest, EntryListAndSearchStoreTheEditAndGoToTheChosenDay) {
    JumpTo({2001, 2, 28});
    host.Type("今日の分");
    host.entryListAnswer = DiaryDate{1996, 2, 29};
    EXPECT_TRUE(Enabled(cmd::EntryList));
    EXPECT_TRUE(Enabled(cmd::EditFind));
    doc.OnCommand(cmd::EditFind);
    ASSERT_EQ(host.entryLists.size(), 1u);
    // The list and the search share one window, and this flag tells them apart. The date with it
    // is the day shown when the command was given.
    EXPECT_TRUE(host.entryLists[0].first);
    EXPECT_EQ(host.entryLists[0].second.day, 28);
    EXPECT_EQ(doc.Date().year, 1996);
    EXPECT_EQ(doc.Date().month, 2);
    EXPECT_EQ(doc.Date().day, 29);
    auto stored = Store()->GetEntry(2001, 2, 28);
    // The text was stored before the list opened, though its day has been left by now; a search
    // would otherwise miss what was just typed.
    EXPECT_EQ(Store()->ReadEntryText(stored->headBlock), std::string("今日の分"));
    // Closed, or a date beyond the ones shown: the date stays.
    host.entryListAnswer.reset();
    doc.OnCommand(cmd::EntryList);
    // The store can hold such a year but the document cannot show it, so the choice is treated
    // like a closed window.
    host.entryListAnswer = DiaryDate{3050, 1, 1};
    doc.OnCommand(cmd::EntryList);
    EXPECT_FALSE(host.entryLists[1].first);
    EXPECT_EQ(doc.Date().year, 1996);
}

// Printing reads the diary, so the text being typed is stored first; without
// a diary there is nothing to print.
TEST_F(DocumentTest, PrintingStoresTheEditAndHandsTheDiaryOn) {
    JumpTo({2001, 2, 28});
    host.Type("印刷する");
    EXPECT_TRUE(Enabled(cmd::FilePrint));
    EXPECT_TRUE(Enabled(cmd::ExportPdf));
    doc.OnCommand(cmd::FilePrint);
    // Read between the two commands, to show that printing stored the text and not some later
    // step.
    EXPECT_EQ(StoredText({2001, 2, 28}), "印刷する");
    doc.OnCommand(cmd::ExportPdf);
    const std::vector<std::pair<bool, DiaryDate>> expected{{false, {2001, 2, 28}},
                                                           {true, {2001, 2, 28}}};
    EXPECT_EQ(host.prints, expected);
    doc.DeleteContents();
    EXPECT_FALSE(Enabled(cmd::FilePrint));
    EXPECT_FALSE(Enabled(cmd::ExportPdf));
}

TEST_F(DocumentTest, AnniversaryCommandOpensTheWindowForTheCurrentDate) {
    JumpTo({2001, 2, 28});
    // The jump would refuse this date, so it is reached by a day step. The window is still given
    // the date exactly as shown.
    doc.OnCommand(cmd::NextDay); // 29 February of a common year
    EXPECT_TRUE(Enabled(cmd::Anniversary));
    EXPECT_TRUE(doc.OnCommand(cmd::Anniversary));
    EXPECT_EQ(host.anniversaryWindows, (std::vector<DiaryDate>{{2001, 2, 29}}));
    EXPECT_EQ(Shown(), (DiaryDate{2001, 2, 29})) << "the window does not move the document";
}

// --- opening -------------------------------------------------------------------

class DocumentOpenTest : public DocumentTest {
protected:
    // A saved diary with a text on a day long ago; the document then holds
    // a new diary, so the file is free to be opened.
    std::string MakeDiary() {
        JumpTo({2001, 5, 5});
        host.Type("long ago");
        std::string path = SaveAs("open.DYR");
        // The new diary replaces the saved one and so lets go of its file, which could not be
        // opened for writing while still held.
        EXPECT_TRUE(doc.OnNewDocument());
        return path;
    }

    // The document shows a changed diary: the one a refused open must keep.
    void ShowChangedDiary() {
        JumpTo({2010, 7, 7});
        host.Type("unsaved");
        // Stepping on stores the text in the diary but not in its file, so the document is
        // modified and shows 8 July, the date the refusal tests expect.
        doc.OnCommand(cmd::NextDay);
        ASSERT_TRUE(doc.IsModified());
        sink.Clear();
    }
};

TEST_F(DocumentOpenTest, OpeningAlwaysShowsToday) {
    const std::string path = MakeDiary();
    JumpTo({1950, 1, 1});
    host.hints.clear();
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // The date shown before does not carry over to the opened diary: 1950 gives way to the clock's
    // day.
    EXPECT_EQ(Shown(), kToday);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(host.hints, std::vector<unsigned>{0});
    EXPECT_EQ(StoredText({2001, 5, 5}), "long ago");
    EXPECT_FALSE(Store()->IsUntitled());
}

// A diary that may not be written (read-only media, a backup disc) opens for
// reading: today's row takes no text or marks; saved under another name it
// goes on in that file, written as usual.
TEST_F(DocumentOpenTest, ReadOnlyDiaryOpensForReading) {
    const std::string path = MakeDiary();
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    const std::string copy = dir.File("copy.DYR");
    // Run without root's rights, because root may write a file whatever its mode says and the
    // diary would then not open as read-only.
    EXPECT_TRUE(test::AsOrdinaryUser(dir, [&] {
        const bool opened = doc.OnOpenDocument(path) && doc.IsReadOnly() && sink.ids.empty() &&
                            !doc.Entry(0)->writable && !doc.SetWeather(1);
        JumpTo({2001, 5, 5});
        const bool read = host.edit.text == "long ago";
        host.Type("more");
        // The commit reports success although it stores nothing: a read-only diary must not hold
        // the user on the day, and it must not become modified.
        const bool untouched = doc.CommitEdit() && StoredText({2001, 5, 5}) == "long ago" &&
                               !doc.IsModified();
        // Saving under another name makes the document writable at once. The views are reloaded
        // too, so the edit shows the stored text and not the refused typing. The mark set
        // afterwards has to reach the copy through a second save.
        const bool saved = doc.OnSaveDocument(copy) && !doc.IsReadOnly() &&
                           doc.Entry(0)->writable && host.edit.text == "long ago" &&
                           doc.SetWeather(2) && doc.OnSaveDocument(copy);
        return opened && read && untouched && saved;
    }));
    EXPECT_EQ(test::ReadAll(path).size() % 1024, 0u); // the original is still there
    CDiaryFile reopened(KIND_DIARY);
    ASSERT_TRUE(reopened.Open(copy, true));
    EXPECT_EQ(reopened.GetEntry(2001, 5, 5)->weather, 2);
}

TEST_F(DocumentOpenTest, RefusedFilesLeaveTheCurrentDiaryUntouched) {
    test::WriteAll(dir.File("MYANIV.TXT"), ".@1/1\r\nNew year\r\n");
    {
        CDiaryFile anniversaries(KIND_ANNIV);
        ASSERT_TRUE(anniversaries.Create());
        ASSERT_TRUE(anniversaries.Save(dir.File("MYANIV.365"), false, false));
    }
    const struct {
        // Both anniversary files are refused, each with its own message: the old text form is told
        // apart from the container.
        const char* name;
        unsigned message;
    } cases[] = {
        {"MYANIV.TXT", ids::OldAnnivAsDiary},
        {"MYANIV.365", ids::AnnivAsDiary},
        {"missing.DYR", ids::FileErrorNone + static_cast<unsigned>(FileCause::FileNotFound)},
    };
    ShowChangedDiary();
    const CDiaryFile* before = Store();
    host.options.m_bViewStyle1 = 0;
    for (const auto& c : cases) {
        sink.Clear();
        EXPECT_FALSE(doc.OnOpenDocument(dir.File(c.name)));
        SCOPED_TRACE(c.name);
        EXPECT_EQ(sink.ids, std::vector<unsigned>{c.message});
        EXPECT_NE(sink.texts.back().find(c.name), std::string::npos);
        // The same store object, not an equal one: a refused file must not close and reopen the
        // current diary.
        EXPECT_EQ(Store(), before);
        EXPECT_EQ(Shown(), (DiaryDate{2010, 7, 8}));
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(StoredText({2010, 7, 7}), "unsaved");
        // A refused file leaves the skip setting unused, so it still counts for the next diary
        // that really opens.
        EXPECT_EQ(host.options.m_bViewStyle1, 0);
    }
}

TEST_F(DocumentOpenTest, ADiaryThatFailsToLoadLeavesAnEmptyModifiedDocument) {
    // An old text diary passes the check, but its conversion cannot keep the
    // text under a name that is taken.
    test::WriteAll(dir.File("OLD.DYR"), Utf8ToCp932("百葉記KOYO 1.0\r\n1999/1/1\r\ntext\r\n"));
    // Conversion keeps the original text under the added ending .OLD. With that name taken it has
    // to stop rather than write over the other file.
    test::WriteAll(dir.File("OLD.DYR.OLD"), "taken");
    ShowChangedDiary();
    EXPECT_FALSE(doc.OnOpenDocument(dir.File("OLD.DYR")));
    EXPECT_TRUE(sink.Saw(ids::FileErrorNone + static_cast<unsigned>(FileCause::AccessDenied)));
    // The file had passed the check, so the previous diary was already given up when the load
    // failed. Nothing is left to go back to, and each row is empty.
    EXPECT_FALSE(Store());
    for (std::size_t k = 0; k < CKoyoDoc::kShownYears; ++k)
        EXPECT_FALSE(doc.Entry(k));
    EXPECT_TRUE(doc.IsModified());
    // Nothing to move in until the machinery puts a new diary in place.
    EXPECT_FALSE(Enabled(cmd::NextDay));
    EXPECT_FALSE(Enabled(cmd::ForcedBackup));
    EXPECT_FALSE(doc.OnSaveDocument(dir.File("none.DYR")));
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_EQ(Shown(), kToday);
}

TEST_F(DocumentOpenTest, EveryOpenUsesUpTheSkippedPasswordQuestion) {
    const std::string path = MakeDiary();
    host.options.m_bViewStyle1 = 0;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // Opening sets the option back to 1, and the line below finds it in the settings too, so the
    // skip does not come back with the next start.
    EXPECT_EQ(host.options.m_bViewStyle1, 1);
    EXPECT_EQ(host.settings.GetProfileInt("Identify", "ViewStyle1", -1), 1);
}

class DocumentPasswordTest : public DocumentOpenTest {
protected:
    // A saved diary protected by the password, through command 61205; the
    // document then holds a new diary.
    std::string MakeProtectedDiary(const std::string& password) {
        host.options.m_bViewStyle1 = 1; // as the settings give it: ask
        EXPECT_TRUE(Enabled(cmd::Password));
        // The password goes on the diary now open, so this must come before MakeDiary, which saves
        // that diary and then replaces it with a new one.
        host.passwordChoice = PasswordChoice{true, password};
        EXPECT_TRUE(doc.OnCommand(cmd::Password));
        EXPECT_TRUE(doc.IsModified());
        const std::string path = MakeDiary();
        sink.Clear();
        return path;
    }

    test::ScopedFastPasswordHashes fast;
};

TEST_F(DocumentPasswordTest, OpeningAsksForThePasswordThreeTimes) {
    const std::string path = MakeProtectedDiary("abcd");
    EXPECT_EQ(test::ReadAll(path).find("abcd"), std::string::npos);
    ShowChangedDiary();
    // Near misses on purpose: another last letter, other case, and a shorter text. The first two
    // bring the plain message, the third brings the closing one and ends the window.
    host.typedPasswords = {"abce", "ABCD", "abc"};
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(sink.ids, (std::vector<unsigned>{ids::WrongPassword, ids::WrongPassword,
                                                ids::PasswordThreeTimes}));
    EXPECT_EQ(host.passwordTitles.back(), "open.DYR");
    EXPECT_TRUE(doc.IsModified()); // the previous diary stays as it was
    EXPECT_EQ(Shown(), (DiaryDate{2010, 7, 8}));

    sink.Clear();
    host.typedPasswords = {"wrong", "abcd"};
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::WrongPassword});
    EXPECT_EQ(StoredText({2001, 5, 5}), "long ago");
    EXPECT_TRUE(Store()->HasPassword());
}

TEST_F(DocumentPasswordTest, AnEncryptedDiaryAlwaysAsksAndShowsItsTextsOnlyWithThePassword) {
    host.options.m_bViewStyle1 = 1;
    // The third value asks for encryption as well, beyond the lock that a password alone gives.
    host.passwordChoice = PasswordChoice{true, "abcd", true};
    ASSERT_TRUE(doc.OnCommand(cmd::Password));
    const std::string path = MakeDiary();
    EXPECT_EQ(test::ReadAll(path).find("long ago"), std::string::npos);
    host.options.m_bViewStyle1 = 0; // the skip setting cannot pass a key that is needed
    host.typedPasswords = {"wrong", "abcd"};
    ASSERT_TRUE(doc.OnOpenDocument(path));
    // Two titles for two typed texts: the wrong and the right password were both entered in a
    // single question.
    EXPECT_EQ(host.passwordTitles.size(), 2u); // the settings window, then the question
    EXPECT_TRUE(Store()->IsEncrypted());
    EXPECT_EQ(StoredText({2001, 5, 5}), "long ago");
    // Sealing a text takes kSealOverhead out of the room it has in the diary, so the user may type
    // that much less.
    EXPECT_EQ(doc.MaxTextLength(), kMaxTextLength - kSealOverhead);

    // With no password typed the request to drop the encryption is not carried out, and the texts
    // stay encrypted.
    host.passwordChoice = PasswordChoice{true, "", false}; // back to the lock alone: no password typed
    ASSERT_TRUE(doc.OnCommand(cmd::Password));
    EXPECT_TRUE(Store()->IsEncrypted());
    host.passwordChoice = PasswordChoice{false, ""}; // off: the texts are plain again
    ASSERT_TRUE(doc.OnCommand(cmd::Password));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    EXPECT_FALSE(Store()->IsEncrypted());
    ASSERT_TRUE(doc.OnNewDocument());
    // Succeeds with nothing left in the password queue, which shows that no question is asked any
    // more.
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(StoredText({2001, 5, 5}), "long ago");
}

TEST_F(DocumentPasswordTest, CancellingTheQuestionOpensNothing) {
    const std::string path = MakeProtectedDiary("abcd");
    // The queue is empty, which the fake window treats as Cancel. Cancelling must not count as a
    // wrong password, so no message may appear.
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_TRUE(sink.ids.empty());
}

TEST_F(DocumentPasswordTest, TheSkipSettingLetsOneOpenPassWithoutTheQuestion) {
    const std::string path = MakeProtectedDiary("abcd");
    host.options.m_bViewStyle1 = 0;
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_TRUE(host.passwordTitles.size() == 1u); // only the settings window was shown
    // The one open has used up the skip, so the next open below asks, and with nothing typed it
    // fails.
    EXPECT_EQ(host.options.m_bViewStyle1, 1);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_FALSE(doc.OnOpenDocument(path)); // asked again, and cancelled
}

TEST_F(DocumentPasswordTest, ChangingAndRemovingThePassword) {
    const std::string path = MakeProtectedDiary("abcd");
    host.typedPasswords = {"abcd"};
    ASSERT_TRUE(doc.OnOpenDocument(path));

    // OK without a change: the modified flag stays as it was.
    host.passwordChoice = PasswordChoice{true, ""};
    ASSERT_TRUE(doc.OnCommand(cmd::Password));
    EXPECT_EQ(host.settingsShownProtected.back(), true);
    EXPECT_FALSE(doc.IsModified());
    host.passwordChoice.reset(); // cancelled
    ASSERT_TRUE(doc.OnCommand(cmd::Password));
    EXPECT_FALSE(doc.IsModified());

    host.passwordChoice = PasswordChoice{true, "efgh"};
    ASSERT_TRUE(doc.OnCommand(cmd::Password));
    EXPECT_TRUE(doc.IsModified());
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_TRUE(doc.OnNewDocument());
    // The old password must now be refused and the new one taken, so exactly one message is
    // expected.
    host.typedPasswords = {"abcd", "efgh"};
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::WrongPassword});

    host.passwordChoice = PasswordChoice{false, ""};
    ASSERT_TRUE(doc.OnCommand(cmd::Password));
    ASSERT_TRUE(doc.OnSaveDocument(path));
    ASSERT_TRUE(doc.OnNewDocument());
    sink.Clear();
    ASSERT_TRUE(doc.OnOpenDocument(path)); // no question: nothing is typed
    EXPECT_FALSE(Store()->HasPassword());
    EXPECT_TRUE(sink.ids.empty());
}

TEST_F(DocumentPasswordTest, AnOldProtectedDiaryAsksForItsPasswordAndKeepsIt) {
    host.options.m_bViewStyle1 = 1;
    std::string line = EncodePasswordLine({1, 0, "mukashi"});
    // The encoded line gives up its last character here and gets CR LF below, like the other lines
    // of the file.
    line.pop_back();
    const std::string path = dir.File("old.txt");
    test::WriteAll(path, Utf8ToCp932("百葉記KOYO 1.1") + "\r\n" + line + "\r\n.@5/5\r\n.$2001,1,1\r\nold\r\n");
    host.typedPasswords = {"mukashi"};
    ASSERT_TRUE(doc.OnOpenDocument(path));
    EXPECT_EQ(StoredText({2001, 5, 5}), "old\r\n");
    EXPECT_TRUE(Store()->HasPassword());
    // The old text is kept beside the container that took its name, so the later opens of the same
    // path read the container.
    EXPECT_TRUE(std::filesystem::exists(path + ".OLD"));
    ASSERT_TRUE(doc.OnNewDocument());
    host.typedPasswords = {"nope"};
    EXPECT_FALSE(doc.OnOpenDocument(path)); // the container asks for the same password
    host.typedPasswords = {"mukashi"};
    EXPECT_TRUE(doc.OnOpenDocument(path));
}

TEST_F(DocumentPasswordTest, AFieldThatHoldsNoHashIsReportedAsDamage) {
    host.options.m_bViewStyle1 = 1;
    const std::string path = MakeDiary();
    std::string bytes = test::ReadAll(path);
    // Changes the 16-bit field at offset 10, which is 0 in a new file, to 1. The file then claims
    // a password but holds nothing to compare one with, so it has to be reported before any
    // question appears.
    bytes[10] = 1; // passwordSet, with a password field of zeros
    test::WriteAll(path, bytes);
    sink.Clear();
    EXPECT_FALSE(doc.OnOpenDocument(path));
    EXPECT_EQ(sink.ids, std::vector<unsigned>{ids::BrokenFile});
    EXPECT_TRUE(host.passwordTitles.empty());
}

} // namespace

namespace {

// A real process opens the diary, stores a day's text in its working copy
// (as moving to another day does) and is killed with SIGKILL before saving.
void KilledWhileEditing(const std::string& path, DiaryDate date, const std::string& text) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CDiaryFile store(KIND_DIARY);
        // A failed open gives a null entry, and the child then exits with 1 instead of killing
        // itself.
        auto entry = store.Open(path, false) ? store.GetEntry(date.year, date.month, date.day) : nullptr;
        if (entry && store.WriteEntryText(*entry, text))
            ::kill(::getpid(), SIGKILL);
        // Leaves without running the parent's test code or destructors in the child. The parent
        // takes a normal exit for a failed setup, because only a finished write leads to the
        // signal.
        _exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);
}

} // namespace

// The text a killed run had in its working copy is offered back when the
// diary is opened again; taken, it is saved at once, and the copy goes only
// after the user chose.
TEST_F(DocumentTest, TextOfAKilledRunIsOfferedBack) {
    const DiaryDate day{2026, 12, 19};
    // Each answer gets its own file, so the declined text cannot appear in the diary of the second
    // round.
    for (Answer answer : {Answer::No, Answer::Yes}) {
        const std::string path = SaveAs(answer == Answer::Yes ? "taken.DYR" : "declined.DYR");
        ASSERT_TRUE(doc.OnNewDocument()); // the diary is closed, as after a crash
        KilledWhileEditing(path, day, "書きかけの日記");
        KilledWhileEditing(path, day, ""); // a later run died before any change
        // Two runs were killed, but only the copy that holds a change counts. The later run must
        // not hide it or add a second offer.
        ASSERT_EQ(OrphanedWorkCopies(path).size(), 1u);
        sink.Clear();
        sink.QueueAnswer(answer);
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_TRUE(sink.Saw(ids::RecoverWorkCopy));
        EXPECT_TRUE(OrphanedWorkCopies(path).empty());
        // Clear after both answers: a declined text changes nothing, and a taken one has already
        // been saved to the file.
        EXPECT_FALSE(doc.IsModified());
        CDiaryFile saved(KIND_DIARY);
        ASSERT_TRUE(saved.Open(path, true));
        auto entry = saved.GetEntry(day.year, day.month, day.day);
        // The head block in the saved file tells the answers apart: 0 when declined, a real block
        // when taken.
        EXPECT_EQ(entry->headBlock != 0, answer == Answer::Yes);
        if (answer == Answer::Yes) {
            EXPECT_EQ(saved.ReadEntryText(entry->headBlock), "書きかけの日記");
        }
        // Opened again, nothing more is offered.
        ASSERT_TRUE(doc.OnNewDocument());
        sink.Clear();
        ASSERT_TRUE(doc.OnOpenDocument(path));
        EXPECT_FALSE(sink.Saw(ids::RecoverWorkCopy));
        ASSERT_TRUE(doc.OnNewDocument());
    }
}

// Working copies are kept in a folder of the user's alone, each with the
// name of its diary beside it.
TEST_F(DocumentTest, WorkingCopiesAreKeptPrivatelyWithTheirDiary) {
    const std::string path = SaveAs("mine.DYR");
    ASSERT_TRUE(doc.OnOpenDocument(path));
    ASSERT_TRUE(doc.SetWeather(1)); // the first change makes the copy
    const std::string work = Store()->WorkPath();
    EXPECT_EQ(std::filesystem::path(work).parent_path().string(), WorkCopyFolder());
    EXPECT_EQ(std::filesystem::status(WorkCopyFolder()).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // The record has the copy's name with .diary added and holds nothing but the diary's path,
    // which is how a leftover copy can be matched to its diary.
    EXPECT_EQ(test::ReadAll(work + ".diary"), path);
    // Giving up the diary removes the copy and its record together; a record left alone would
    // point to a copy that is gone.
    doc.DeleteContents();
    EXPECT_FALSE(std::filesystem::exists(work));
    EXPECT_FALSE(std::filesystem::exists(work + ".diary"));
}
