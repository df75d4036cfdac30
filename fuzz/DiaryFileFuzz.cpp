// The container store on hostile bytes: opened read-only and for writing,
// every day walked and read, texts and marks written, saved and opened again.
// Besides the sanitizers' findings it stops on a broken promise: a day that
// read whole before must read the same after other days were written, and a
// day written must read back as written.

#include "calendar/Calendar.h"
#include "fuzz/FuzzSupport.h"
#include "store/DiaryFile.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <tuple>

using namespace koyo;

namespace {

using Day = std::tuple<std::uint16_t, std::uint8_t, std::uint8_t>;

// Enough days to reach every kind of damage, few enough to keep runs short.
constexpr std::size_t kMostDays = 400;
constexpr std::size_t kMostWrites = 8;

void Require(bool promise) {
    if (!promise)
        std::abort();
}

// The day's text when it reads whole.
std::optional<std::string> WholeText(CDiaryFile& store, const Day& day) {
    auto entry = store.GetEntry(std::get<0>(day), std::get<1>(day), std::get<2>(day));
    if (!entry)
        return std::nullopt;
    bool complete = true;
    auto text = store.ReadEntryText(entry->headBlock, &complete);
    if (!complete)
        return std::nullopt;
    return text.value_or("");
}

// The texts of the days that read whole, by date.
std::map<Day, std::string> WholeDays(CDiaryFile& store) {
    std::map<Day, std::string> days;
    std::uint16_t year = 0;
    DaySlot slot = kLastSlot;
    for (std::size_t n = 0; n < kMostDays && store.NextWrittenDay(year, slot); ++n) {
        std::uint8_t month = 0, day = 0;
        GetMonthDay(slot, month, day);
        if (auto text = WholeText(store, {year, month, day}))
            days[{year, month, day}] = *text;
    }
    return days;
}

std::string TextOf(std::size_t length, std::uint8_t seed) {
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>(seed + i * 7);
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::InputFile("input.DYR", data, size);
    const std::string saved = fuzz::RunFolder() + "/saved.DYR";
    {
        CDiaryFile store(KIND_DIARY);
        if (store.Open(path, true))
            WholeDays(store);
    }
    std::map<Day, std::string> expected;
    {
        CDiaryFile store(KIND_DIARY);
        if (!store.Open(path, false))
            return 0;
        expected = WholeDays(store);
        // Rewrite some of the days found and one the input names, with
        // lengths and marks taken from the input.
        std::map<Day, std::string> writes;
        std::size_t i = 0;
        for (const auto& [day, text] : expected) {
            if (i++ % 3 == 0 && writes.size() < kMostWrites)
                writes[day] = TextOf((data[i % size] * 131u) % 3000u, data[(i * 5) % size]);
        }
        if (size >= 4)
            writes[{static_cast<std::uint16_t>(1900 + (data[0] | data[1] << 8) % 1200),
                    static_cast<std::uint8_t>(1 + data[2] % 12), static_cast<std::uint8_t>(1 + data[3] % 28)}] =
                TextOf(data[size - 1] * 40u, data[0]);
        for (const auto& [day, text] : writes) {
            auto [year, month, d] = day;
            auto entry = store.GetEntry(year, month, d);
            bool written = false;
            try {
                if (entry && entry->writable) {
                    entry->weather = static_cast<std::uint8_t>(text.size() % 13);
                    written = store.WriteMarks(*entry) && store.WriteEntryText(*entry, text);
                }
            } catch (...) {
                // a file failure, reported by the store
            }
            if (written)
                expected[day] = text;
            else
                expected.erase(day);
        }
        // Without a working copy nothing was written: the store reads the file.
        Require(store.WorkPath().empty()
                    ? !store.IsModified()
                    : std::filesystem::file_size(store.WorkPath()) ==
                          (store.NextBlock() + 3ull) * 1024);
        if (!store.Save(saved, false, false))
            return 0;
    }
    CDiaryFile reopened(KIND_DIARY);
    Require(reopened.Open(saved, true));
    for (const auto& [day, text] : expected)
        Require(WholeText(reopened, day) == text);
    return 0;
}
