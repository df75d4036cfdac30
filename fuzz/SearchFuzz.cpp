// The entry list and the search on hostile bytes: the written years, the day
// list of every year, and searches for a key taken from the input, exact and
// folded, on a diary opened read-only and with its working copy. Besides the
// sanitizers' findings it stops on a broken promise: a hit lies inside the
// day's text, a day found is one the written years list, and a search that
// is the first reading of a read-only diary (which reads the file once for
// the blocks' owners and the texts) finds what a search after them finds.

#include "features/EntryQueries.h"
#include "fuzz/FuzzSupport.h"
#include "store/DiaryFile.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace koyo;

namespace {

void Require(bool promise) {
    if (!promise)
        std::abort();
}

constexpr bool kFolds[] = {false, true};

struct Found {
    int count = 0;
    YearDaysList days;
};

Found Search(CDiaryFile& store, const std::string& key, bool fold) {
    Found found;
    found.days = SearchEntries(store, {key, false, 0, 0, fold}, found.count);
    return found;
}

bool SameDays(const Found& a, const Found& b) {
    if (a.count != b.count)
        return false;
    for (const auto& [year, days] : a.days) {
        const YearDays* other = b.days.Find(year);
        for (DaySlot slot = 0; slot <= kLastSlot; ++slot) {
            const YearDays::Day& day = days->days[slot];
            const YearDays::Day none{};
            const YearDays::Day& otherDay = other ? other->days[slot] : none;
            if (day.present != otherDay.present || day.hitStart != otherDay.hitStart ||
                day.hitEnd != otherDay.hitEnd)
                return false;
        }
    }
    return true;
}

// Returns what the searches found, folded and not.
std::vector<Found> Walk(CDiaryFile& store, const std::string& key) {
    std::vector<Found> searches;
    const YearDaysList written = ListWrittenYears(store);
    for (const auto& item : written)
        FillDayList(store, ListKind::AllDays, *item.second);
    for (bool fold : kFolds) {
        searches.push_back(Search(store, key, fold));
        const YearDaysList& hits = searches.back().days;
        for (const auto& [year, days] : hits) {
            const YearDays* listed = written.Find(year);
            for (DaySlot slot = 0; slot <= kLastSlot; ++slot) {
                if (!days->IsPresent(slot))
                    continue;
                Require(listed && listed->IsPresent(slot));
                Require(days->days[slot].hitStart < days->days[slot].hitEnd);
                FillDayList(store, ListKind::SearchResults, *days);
            }
        }
    }
    return searches;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::InputFile("input.DYR", data, size);
    // The key: the input's last bytes, as many as its last byte says.
    const std::size_t keyLength = size == 0 ? 0 : 1 + data[size - 1] % 4;
    const std::string key(reinterpret_cast<const char*>(data) + size - std::min(size, keyLength),
                          std::min(size, keyLength));
    const std::string word = key.empty() ? std::string("a") : key;
    std::vector<Found> first;
    for (bool fold : kFolds) {
        CDiaryFile fresh(KIND_DIARY);
        if (fresh.Open(path, true))
            first.push_back(Search(fresh, word, fold));
    }
    for (bool readOnly : {true, false}) {
        CDiaryFile store(KIND_DIARY);
        if (!store.Open(path, readOnly))
            continue;
        const std::vector<Found> after = Walk(store, word);
        if (readOnly && first.size() == after.size())
            for (std::size_t i = 0; i < after.size(); ++i)
                Require(SameDays(first[i], after[i]) && SameDays(after[i], first[i]));
    }
    return 0;
}
