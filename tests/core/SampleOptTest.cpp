#include "calendar/Calendar.h"
#include "holidays/JapaneseHolidayLaw.h"
#include "options/ApplicationFolder.h"
#include "options/COptionData.h"
#include "options/FileSettingsStore.h"
#include "options/OptionFile.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <set>

using namespace koyo;

namespace {

// The shipped data/SAMPLE.OPT, read as a first start reads it.
class SampleOptTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string data = test::DataFolder();
        s_dir = new test::TempDir;
        s_store = new FileSettingsStore(s_dir->File("settings.ini"));
        s_options = new COptionData(*s_store, data);
        test::RecordingSink sink;
        ASSERT_TRUE(s_options->LoadOptionFile(true));
        ASSERT_TRUE(sink.ids.empty());
    }
    static void TearDownTestSuite() {
        delete s_options;
        delete s_store;
        delete s_dir;
    }

    static std::optional<std::string> Name(int y, int m, int d) {
        std::string name;
        if (!s_options->GetHolidayName(static_cast<std::uint16_t>(y), static_cast<std::uint8_t>(m),
                                       static_cast<std::uint8_t>(d), name))
            return std::nullopt;
        return Cp932ToUtf8(name);
    }

    static inline test::TempDir* s_dir = nullptr;
    static inline FileSettingsStore* s_store = nullptr;
    static inline COptionData* s_options = nullptr;
};

} // namespace

TEST_F(SampleOptTest, EveryDateNamesTheHolidayOfTheLaw) {
    int checked = 0;
    for (int y = 1948; y <= 2099; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= 31; ++d) {
                if (!IsValidDate(y, m, d) || (y == 1948 && (m < 7 || (m == 7 && d < 20))))
                    continue;
                ASSERT_EQ(Name(y, m, d), law::HolidayName(y, m, d)) << y << "-" << m << "-" << d;
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 55317); // 1948-07-20 .. 2099-12-31
}

// The derived rules look at national records only; the records of the
// substitute days the Monday rule misses are own records so they never make a
// derived day themselves, and they hold one year each.
TEST_F(SampleOptTest, ExtraSubstituteRecordsAreOwnSingleYearRecords) {
    int extra = 0;
    int equinox = 0;
    for (const auto& rec : s_options->m_holidays) {
        if (Cp932ToUtf8(rec->name) == "振替休日") {
            ++extra;
            EXPECT_EQ(rec->national, 0);
            EXPECT_EQ(rec->firstYear, rec->lastYear);
            EXPECT_NE(rec->firstYear, 0);
        }
        equinox += rec->IsEquinox();
    }
    EXPECT_GT(extra, 0);
    EXPECT_EQ(equinox, 2);
}

TEST_F(SampleOptTest, NoPersonsSomeSentencesAndTheDefaultTimeStamps) {
    EXPECT_TRUE(s_options->m_births.empty());
    EXPECT_FALSE(s_options->m_words.empty());
    std::set<int> keys;
    for (const auto& word : s_options->m_words) {
        EXPECT_TRUE(word->key >= 0 && word->key < 26);
        EXPECT_TRUE(keys.insert(word->key).second) << "key " << word->key << " twice";
    }
    OptionLists defaults;
    defaults.AddDefaultTimeStamps();
    ASSERT_EQ(s_options->m_times.size(), defaults.m_times.size());
    for (std::size_t i = 0; i < defaults.m_times.size(); ++i) {
        std::string shipped, expected;
        s_options->m_times[i]->ToText(shipped, true);
        defaults.m_times[i]->ToText(expected, true);
        EXPECT_EQ(shipped, expected);
    }
}

// The file is exactly what the options file writer makes of its records:
// CP932, CR LF line ends, nothing a reader would drop.
TEST_F(SampleOptTest, ShippedFileIsInTheWrittenForm) {
    const std::string bytes = test::ReadAll(s_options->OptionFilePath(true));
    EXPECT_EQ(bytes, OptionFileText(*s_options));
}

TEST(FirstStart, EmptyApplicationFolderGetsKoyoOptFromTheShippedSample) {
    test::TempDir dir;
    test::RecordingSink sink;
    FolderCandidates candidates;
    candidates.appDirVariable = dir.File("app");
    candidates.sharedDataFolder = test::DataFolder();
    const std::string folder = ResolveApplicationFolder(candidates);
    FileSettingsStore store(dir.File("settings.ini"));
    COptionData options(store, folder);
    options.LoadAll();
    EXPECT_TRUE(sink.ids.empty());
    EXPECT_EQ(store.GetProfileString("Identify", "Version"), "300");
    // No persons in the sample and a cancelled birth-date question: the new
    // file holds exactly the sample's lists.
    EXPECT_EQ(test::ReadAll(options.OptionFilePath(false)),
              test::ReadAll(candidates.sharedDataFolder + "/SAMPLE.OPT"));
}
