// The entry list and the search on hostile bytes: the written years, the day
// list of every year, and searches for a key taken from the input, exact and
// folded, on a diary opened read-only and with its working copy. Besides the
// sanitizers' findings it stops on a broken promise: a hit lies inside the
// day's text, and a day found is one the written years list.

#include "features/EntryQueries.h"
#include "fuzz/FuzzSupport.h"
#include "store/DiaryFile.h"

#include <cstdlib>
#include <string>

using namespace koyo;

namespace {

void Require(bool promise) {
    if (!promise)
        std::abort();
}

void Walk(CDiaryFile& store, const std::string& key) {
    const YearDaysList written = ListWrittenYears(store);
    for (const auto& item : written)
        FillDayList(store, ListKind::AllDays, *item.second);
    for (bool fold : {false, true}) {
        int count = 0;
        const YearDaysList hits = SearchEntries(store, {key, false, 0, 0, fold}, count);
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::InputFile("input.DYR", data, size);
    // The key: the input's last bytes, as many as its last byte says.
    const std::size_t keyLength = size == 0 ? 0 : 1 + data[size - 1] % 4;
    const std::string key(reinterpret_cast<const char*>(data) + size - std::min(size, keyLength),
                          std::min(size, keyLength));
    for (bool readOnly : {true, false}) {
        CDiaryFile store(KIND_DIARY);
        if (store.Open(path, readOnly))
            Walk(store, key.empty() ? std::string("a") : key);
    }
    return 0;
}
