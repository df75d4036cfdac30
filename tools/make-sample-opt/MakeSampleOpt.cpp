// make-sample-opt OUTPUT
//
// Builds the sample options file from the holiday law. The record form holds
// fixed dates with year ranges, so
// - a national holiday becomes one record per run of consecutive years on the
//   same date with the same name; a holiday that moves each year gets one
//   record per year;
// - the equinox days are the two equinox records (day 0), which follow the
//   equinox table;
// - a substitute holiday that the Monday-only substitute rule misses (the
//   law moves it further when the Monday is a holiday too) becomes an own
//   record named 振替休日. Own records never make substitute or citizens'
//   holidays, and in the law a substitute holiday makes none either, so the
//   extra records cannot produce a day off that does not exist.
// Every date of the law's range is then compared with the law, on the records
// as read back from the written file; any difference fails the run.

#include "calendar/Calendar.h"
#include "holidays/JapaneseHolidayLaw.h"
#include "options/OptionFile.h"
#include "options/OptionLists.h"
#include "text/Cp932.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace koyo;

const std::string kVernal = "春分の日";
const std::string kAutumnal = "秋分の日";
const std::string kSubstitute = "振替休日";

std::unique_ptr<CHolidayRec> MakeRecord(int month, int day, int first, int last, bool national,
                                        const std::string& utf8Name) {
    return std::make_unique<CHolidayRec>(month, day, first, last, national,
                                         Utf8ToCp932(utf8Name));
}

// The national holidays other than the equinox days, as runs of years.
void AddNationalRecords(OptionLists& lists) {
    std::map<std::tuple<int, int, std::string>, std::vector<int>> years;
    for (int year = law::kFirstLawYear; year <= law::kLastLawYear; ++year) {
        for (const law::Holiday& h : law::HolidaysOfYear(year)) {
            if (h.kind == law::Kind::Statutory && h.name != kVernal && h.name != kAutumnal)
                years[{h.month, h.day, h.name}].push_back(year);
        }
    }
    for (const auto& [key, list] : years) {
        const auto& [month, day, name] = key;
        for (std::size_t i = 0; i < list.size();) {
            std::size_t j = i;
            while (j + 1 < list.size() && list[j + 1] == list[j] + 1)
                ++j;
            // A date held over several years up to the end of the law's range
            // is one the current law fixes; it has no last year. A holiday
            // that moves never keeps its date two years running.
            const bool standing = list[j] == law::kLastLawYear && j > i;
            lists.m_holidays.push_back(
                MakeRecord(month, day, list[i], standing ? 0 : list[j], true, name));
            i = j + 1;
        }
    }
    lists.m_holidays.push_back(MakeRecord(3, 0, 0, 0, true, kVernal));
    lists.m_holidays.push_back(MakeRecord(9, 0, 0, 0, true, kAutumnal));
}

std::optional<std::string> NameOf(const OptionLists& lists, int y, int m, int d) {
    std::string name;
    if (!lists.GetHolidayName(static_cast<std::uint16_t>(y), static_cast<std::uint8_t>(m),
                              static_cast<std::uint8_t>(d), name))
        return std::nullopt;
    return Cp932ToUtf8(name);
}

void AddMissedSubstitutes(OptionLists& lists) {
    for (int year = law::kFirstLawYear; year <= law::kLastLawYear; ++year) {
        for (const law::Holiday& h : law::HolidaysOfYear(year)) {
            if (h.kind == law::Kind::Substitute &&
                NameOf(lists, h.year, h.month, h.day) != kSubstitute)
                lists.m_holidays.push_back(
                    MakeRecord(h.month, h.day, h.year, h.year, false, kSubstitute));
        }
    }
}

void SortByDate(OptionLists& lists) {
    std::stable_sort(lists.m_holidays.begin(), lists.m_holidays.end(),
                     [](const auto& a, const auto& b) {
                         return std::tie(a->month, a->day, a->firstYear) <
                                std::tie(b->month, b->day, b->firstYear);
                     });
}

void AddSampleSentences(OptionLists& lists) {
    const char* sentences[] = {"今日の天気：", "朝から晴れ。", "体調は良好。", "買い物メモ：",
                               "読んだ本："};
    int key = 0;
    for (const char* text : sentences) {
        auto rec = std::make_unique<CWordRec>();
        rec->key = key++;
        rec->text = Utf8ToCp932(text);
        lists.m_words.push_back(std::move(rec));
    }
}

// Dates where the records and the law disagree, reported on standard error.
int CountDifferences(const OptionLists& lists) {
    int differences = 0;
    for (int y = law::kFirstLawYear; y <= law::kLastLawYear; ++y) {
        for (int m = 1; m <= 12; ++m) {
            for (int d = 1; d <= 31; ++d) {
                if (!IsValidDate(static_cast<std::uint16_t>(y), static_cast<std::uint8_t>(m),
                                 static_cast<std::uint8_t>(d)) ||
                    (y == law::kFirstLawYear && m < 7) ||
                    (y == law::kFirstLawYear && m == 7 && d < 20))
                    continue;
                const auto expected = law::HolidayName(y, m, d);
                const auto actual = NameOf(lists, y, m, d);
                if (expected == actual)
                    continue;
                if (++differences <= 20)
                    std::fprintf(stderr, "%04d-%02d-%02d: law \"%s\", records \"%s\"\n", y, m, d,
                                 expected.value_or("").c_str(), actual.value_or("").c_str());
            }
        }
    }
    return differences;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-opt OUTPUT\n");
        return 2;
    }
    const std::string path = argv[1];
    OptionLists lists;
    AddNationalRecords(lists);
    AddMissedSubstitutes(lists);
    SortByDate(lists);
    AddSampleSentences(lists);
    lists.AddDefaultTimeStamps();
    if (CountDifferences(lists) != 0) {
        std::fprintf(stderr, "make-sample-opt: the records do not give the law's holidays\n");
        return 1;
    }
    if (!WriteOptionFile(path, lists)) {
        std::fprintf(stderr, "make-sample-opt: cannot write %s\n", path.c_str());
        return 1;
    }
    OptionLists written;
    if (!ReadOptionFile(path, written))
        return 1;
    if (const int differences = CountDifferences(written)) {
        std::fprintf(stderr,
                     "make-sample-opt: %s read back gives %d dates that differ from the law\n",
                     path.c_str(), differences);
        return 1;
    }
    std::printf("%s: %zu holiday records, checked against the law for %d-07-20..%d-12-31\n",
                path.c_str(), written.m_holidays.size(), law::kFirstLawYear, law::kLastLawYear);
    return 0;
}
