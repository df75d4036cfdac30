// The entry list and search key windows: a search shows the word selected in
// the preview, also through an escape and across line ends, "選択日表示"
// gives the day, and the key window keeps bad entries out.

#include "app/CEntryListDlg.h"
#include "app/CSearchKeyDlg.h"
#include "store/DiaryFile.h"
#include "store/DiaryStrings.h"
#include "support/TestSupport.h"
#include "text/Cp932.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace koyo {
namespace {

// Fills a new diary with three entries in two years. One has an emoji and a line break before the
// search word, and two spell the same flower in hiragana and in half-width katakana.
class CEntryListDlgTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.Create());
        Write(2024, 6, 10, "雨上がり 😀\n庭の紫陽花が咲いた。");
        Write(2025, 6, 11, "あじさい寺へ");
        Write(2025, 6, 12, "ｱｼﾞｻｲの鉢");
    }
    void Write(std::uint16_t y, std::uint8_t m, std::uint8_t d, const char* utf8) {
        std::string text = Utf8ToCp932(utf8);
        // Turns each LF into CR LF. After the insertion the LF sits at at + 1, so the next search
        // starts at at + 2; starting earlier would find the same LF again and never end. In "a\nb"
        // the LF is found at 1, moves to 2, and the search resumes at 3.
        for (std::size_t at = text.find('\n'); at != text.npos; at = text.find('\n', at + 2))
            text.insert(at, "\r");
        auto entry = store.GetEntry(y, m, d);
        ASSERT_TRUE(store.WriteEntryText(*entry, text));
    }
    // A search window that answers with the query at once.
    static CEntryListDlg::KeyAsker Answer(const char* key, bool fold) {
        // The lambda runs after Answer has returned, so it captures by value. For the key that
        // copies only the pointer, so the text must live as long as the asker; the string literals
        // passed here do.
        return [=](QWidget*, int, bool) {
            SearchQuery query;
            query.key = Utf8ToCp932(key);
            query.fold = fold;
            return std::optional<SearchQuery>(query);
        };
    }
    template <class T> static T* Child(QWidget& window, const char* name) {
        return window.findChild<T*>(QString::fromUtf8(name));
    }
    static QString Selected(CEntryListDlg& dialog) {
        return Child<QPlainTextEdit>(dialog, "preview")->textCursor().selectedText();
    }

    test::RecordingSink sink;
    CDiaryFile store{KIND_DIARY};
};

TEST_F(CEntryListDlgTest, SearchSelectsTheWordAndShowsTheChosenDay) {
    CEntryListDlg dialog(store, true, {2026, 4, 1});
    // Start asks for the search key at once, so the asker has to be in place before it is called.
    dialog.SetKeyAsker(Answer("紫陽花", false));
    ASSERT_TRUE(dialog.Start());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("百葉記 一覧表"));
    // The list was opened for 2026-04-01, but the hit decides what is shown: year and day move to
    // the entry of 2024-06-10.
    EXPECT_EQ(Child<QListWidget>(dialog, "years")->currentItem()->text(), QStringLiteral("2024"));
    EXPECT_EQ(Child<QListWidget>(dialog, "days")->currentItem()->text(),
              QStringLiteral("06/10 (月)  雨上がり 😀"));
    EXPECT_EQ(Selected(dialog), QStringLiteral("紫陽花")); // after an escaped emoji and a CR LF
    EXPECT_EQ(Child<QLineEdit>(dialog, "date")->text(), QStringLiteral("2024年06月10日 (月)"));

    // The forgiving search finds both spellings, each selected as written.
    dialog.SetKeyAsker(Answer("アジサイ", true));
    // The same window searches again with the replaced asker, and the selection moves to the first
    // hit in 2025.
    Child<QPushButton>(dialog, "search")->click();
    EXPECT_EQ(Selected(dialog), QStringLiteral("あじさい"));
    Child<QListWidget>(dialog, "days")->setCurrentRow(1);
    // The half-width spelling takes five characters because the voicing mark stands alone, while
    // the key has four. The selection must therefore follow the length found in the text, not that
    // of the key.
    EXPECT_EQ(Selected(dialog), QStringLiteral("ｱｼﾞｻｲ"));

    Child<QPushButton>(dialog, "showDay")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.Result());
    // The result is the day of row 1, the one selected last, and not the first hit.
    EXPECT_EQ(dialog.Result()->year, 2025);
    EXPECT_EQ(dialog.Result()->month, 6);
    EXPECT_EQ(dialog.Result()->day, 12);
}

TEST_F(CEntryListDlgTest, ACancelledFirstSearchClosesTheList) {
    CEntryListDlg dialog(store, true, {2026, 4, 1});
    // An empty optional stands for a cancelled key window; Start then returns false.
    dialog.SetKeyAsker([](QWidget*, int, bool) { return std::optional<SearchQuery>(); });
    EXPECT_FALSE(dialog.Start());
}

TEST_F(CEntryListDlgTest, ListOpensOnTheDaysOfTheYear) {
    CEntryListDlg dialog(store, false, {2024, 6, 11});
    ASSERT_TRUE(dialog.Start());
    // Without a search the list has a row for every day, written or not: 366 in the leap year
    // 2024. June 11 has no entry, so its title and preview are empty.
    EXPECT_EQ(Child<QListWidget>(dialog, "days")->count(), 366);
    EXPECT_EQ(Child<QListWidget>(dialog, "days")->currentItem()->text(),
              QStringLiteral("06/11 (火)  "));
    EXPECT_TRUE(Child<QPlainTextEdit>(dialog, "preview")->toPlainText().isEmpty());
}

TEST(CSearchKeyDlgTest, RefusedEntriesKeepTheWindowOpen) {
    struct Case {
        const char *key, *first, *last;
        bool range;
        unsigned message;
    } cases[] = {
        {"", "1899", "1899", true, ids::SearchKeyRequired},
        {"x", "1899", "1995", true, ids::SearchYearRange},
        {"x", "1995", "3001", true, ids::SearchYearRange},
        {"x", "1996", "1995", true, ids::SearchYearOrder},
        {"x", "19x6", "1995", true, ids::ParseUnsigned},
        {"x", "19x6", "1995", false, 0},
        {"x", "1995", "1995", true, 0},
    };
    // A message of 0 marks an entry that must be accepted. The year limits are tried one step
    // outside, at 1899 and 3001, and then a first year after the last. "19x6" is refused with a
    // range but accepted for the whole diary, so the year fields count only when the range is
    // chosen.
    for (const Case& c : cases) {
        // A new sink and dialog for each case keep messages and results from carrying over.
        test::RecordingSink sink;
        CSearchKeyDlg dialog;
        dialog.SetPreset(1996, false);
        dialog.findChild<QLineEdit*>("key")->setText(QString::fromUtf8(c.key));
        dialog.findChild<QLineEdit*>("firstYear")->setText(QString::fromUtf8(c.first));
        dialog.findChild<QLineEdit*>("lastYear")->setText(QString::fromUtf8(c.last));
        // The radio buttons are found by the start of their caption, so changing those captions
        // would leave the choice unset here.
        for (QRadioButton* radio : dialog.findChildren<QRadioButton*>())
            if (radio->text().startsWith(c.range ? QStringLiteral("範囲") : QStringLiteral("全体")))
                radio->setChecked(true);
        dialog.accept();
        if (c.message != 0) {
            EXPECT_EQ(sink.ids, std::vector<unsigned>{c.message}) << c.first << " " << c.last;
            EXPECT_NE(dialog.result(), QDialog::Accepted);
        } else {
            EXPECT_TRUE(sink.ids.empty());
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
            EXPECT_EQ(dialog.Query().inRange, c.range);
        }
    }
}

} // namespace
} // namespace koyo
