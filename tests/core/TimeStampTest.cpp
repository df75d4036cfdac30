#include "options/CTimeRec.h"
#include "options/OptionLists.h"
#include "options/StampKind.h"
#include "text/Cp932.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace koyo;

namespace {

// Sets the locale of the date and time texts for the lifetime of the object,
// so that no test depends on the machine's locale.
class ScopedTimeLocale {
public:
    explicit ScopedTimeLocale(const char* name) : m_previous(std::setlocale(LC_TIME, nullptr)) {
        installed = std::setlocale(LC_TIME, name) != nullptr;
    }
    ~ScopedTimeLocale() { std::setlocale(LC_TIME, m_previous.c_str()); }
    ScopedTimeLocale(const ScopedTimeLocale&) = delete;
    ScopedTimeLocale& operator=(const ScopedTimeLocale&) = delete;

    bool installed = false;

private:
    std::string m_previous;
};

// The stamp of a UTF-8 format at the fixed time, back in UTF-8.
std::string Stamp(const char* format) {
    const CTimeRec rec{0, 0, Utf8ToCp932(format)};
    return Cp932ToUtf8(rec.GetStampText());
}

class StampTextTest : public ::testing::Test {
protected:
    test::ScopedClock clock{DateTime(2026, 12, 20, 14, 5, 9)}; // a Sunday
};

} // namespace

TEST_F(StampTextTest, FormatsByStrftimeInTheCLocale) {
    const ScopedTimeLocale locale("C");
    ASSERT_TRUE(locale.installed);
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"", ""},
        {"%x", "12/20/26"},
        {"%X", "14:05:09"},
        {"%c", "Sun Dec 20 14:05:09 2026"},
        {"(%c 記入)", "(Sun Dec 20 14:05:09 2026 記入)"},
        {"記入", "記入"}, // no conversion: copied
        {"%Y/%m/%d %H時%M分", "2026/12/20 14時05分"},
        {"%%x", "%x"},
        {"%Ex %OH", "12/20/26 14"}, // the standard's modified conversions
        {"😀 %x", "😀 12/20/26"},   // beyond CP932: kept through its escape
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stamp(c.format), c.text) << c.format;
}

// A '%' that starts no conversion of the standard is copied as it stands,
// the same on every C library: a typed "100%" must neither vanish nor end
// the program.
TEST_F(StampTextTest, PercentWithoutStandardConversionIsCopied) {
    const ScopedTimeLocale locale("C");
    ASSERT_TRUE(locale.installed);
    const struct {
        const char* format;
        const char* text;
    } cases[] = {
        {"100%", "100%"},
        {"%", "%"},
        {"%Q%x", "%Q12/20/26"},
        {"%-d", "%-d"}, // flags of one C library only
        {"%E", "%E"},
        {"%Ed", "%Ed"},
        {"%Ox", "%Ox"},
        {"%%%", "%%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Stamp(c.format), c.text) << c.format;
}

TEST_F(StampTextTest, JapaneseLocaleGivesJapaneseForms) {
    const ScopedTimeLocale locale("ja_JP.UTF-8");
    if (!locale.installed)
        GTEST_SKIP() << "locale ja_JP.UTF-8 is not installed (scripts/install-deps.sh generates it)";
#if !defined(__GLIBC__)
    GTEST_SKIP() << "the expected texts are the GNU C library's Japanese forms";
#endif
    EXPECT_EQ(Stamp("%x"), "2026年12月20日");
    EXPECT_EQ(Stamp("%X"), "14時05分09秒");
    EXPECT_EQ(Stamp("(%c 記入)"), "(2026年12月20日 14時05分09秒 記入)");
    EXPECT_EQ(Stamp("%a"), "日");

    CTimeRec rec{1, 0, "(%x)"};
    std::string line;
    rec.ToText(line, false);
    EXPECT_EQ(Cp932ToUtf8(line), "Alt+2  (2026年12月20日)");
}

TEST(SetStampKind, ChangesTheFirstConversionOfTheCurrentKind) {
    const struct {
        const char* format;
        int kind;
        int newKind;
        const char* result;
        int resultKind;
    } cases[] = {
        {"(%x)", 0, 2, "(%c)", 2},
        {"(%c 記入)", 2, 1, "(%X 記入)", 1},
        {"日記", 0, 1, "日記%X", 1},       // no conversion of its kind: appended
        {"日記%X", 1, 2, "日記%c", 2},     // ... and found by the next change
        {"%x と %x", 0, 1, "%X と %x", 1}, // only the first one
        {"(%X)", 0, 1, "(%X)%X", 1},       // the search is case-sensitive
        {"(%x)", 0, 0, "(%x)", 0},
        {"", 1, 0, "%x", 0},
        {"(%X)", 1, 5, "(%x)", 0}, // a kind outside 0..2 counts as 0
        {"(%X)", 1, -1, "(%x)", 0},
        {"(%x)", 7, 1, "(%x)%X", 1}, // a stored kind outside 0..2 has no conversion
    };
    for (const auto& c : cases) {
        OptionLists lists;
        CTimeRec rec{2, c.kind, Utf8ToCp932(c.format)};
        CTimeRec& changed = SetStampKind(lists, 2, &rec, c.newKind);
        EXPECT_EQ(&changed, &rec) << c.format;
        EXPECT_EQ(Cp932ToUtf8(rec.format), c.result) << c.format << " to " << c.newKind;
        EXPECT_EQ(rec.kind, c.resultKind) << c.format << " to " << c.newKind;
        EXPECT_EQ(rec.key, 2);
        EXPECT_TRUE(lists.m_times.empty());
    }
}

TEST(SetStampKind, WithoutRecordAppendsTheKindsPlainFormat) {
    const struct {
        int kind;
        const char* format;
        int resultKind;
    } cases[] = {{0, "(%x)", 0}, {1, "(%X)", 1}, {2, "(%c)", 2}, {5, "(%x)", 0}};
    for (const auto& c : cases) {
        OptionLists lists;
        lists.m_times.push_back(std::make_unique<CTimeRec>(CTimeRec{0, 0, "%x"}));
        CTimeRec& made = SetStampKind(lists, 1, nullptr, c.kind);
        ASSERT_EQ(lists.m_times.size(), 2u);
        EXPECT_EQ(&made, lists.m_times[1].get());
        EXPECT_EQ(made.key, 1);
        EXPECT_EQ(made.kind, c.resultKind) << c.kind;
        EXPECT_EQ(made.format, c.format) << c.kind;
    }
}
