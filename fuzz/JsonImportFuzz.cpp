// The JSON import on hostile bytes: the strict reader, the two kinds of file
// it takes days from, and the writing of those days into a new diary.
// Besides the sanitizers' findings it stops on a broken promise: a file the
// import reads is JSON the reader reads whole; every day it hands on has a
// date and marks the diary holds and a text it can store; the days written
// out as the export writes them read back as the same days; and every day
// imported reads back from the diary as it was given.

#include "cli/DayImport.h"
#include "cli/DiaryAccess.h"
#include "cli/ExportFormats.h"
#include "cli/JsonDays.h"
#include "fuzz/FuzzSupport.h"
#include "store/DiaryEntry.h"
#include "store/DiaryFile.h"
#include "text/JsonReader.h"

#include <cstdlib>
#include <sstream>
#include <string>

using namespace koyo;
using namespace koyo::cli;

namespace {

void Require(bool promise) {
    if (!promise)
        std::abort();
}

bool SameDays(const std::vector<DayRecord>& a, const std::vector<DayRecord>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].year != b[i].year || a[i].month != b[i].month || a[i].day != b[i].day ||
            a[i].weather != b[i].weather || a[i].feeling != b[i].feeling || a[i].text != b[i].text)
            return false;
    return true;
}

void CheckDay(const DayRecord& day) {
    Require(day.year >= kEntryFirstYear && day.year <= kEntryLastYear);
    Require(day.month >= 1 && day.month <= 12 && day.day >= 1 &&
            day.day <= MonthLengths[day.month - 1]);
    Require(day.weather <= kMarkCount && day.feeling <= kMarkCount);
    Require(DiaryTextFromUtf8(day.text).has_value());
}

void ImportIntoNewDiary(const JsonDays& read) {
    CDiaryFile store(KIND_DIARY);
    if (!store.Create())
        return;
    std::vector<RefusedDay> refused;
    const ImportCount count = ImportDays(store, read.days, refused);
    Require(!count.failed);
    Require(count.written + refused.size() <= read.days.size());
    for (const DayRecord& day : read.days) {
        auto entry = store.GetEntry(day.year, day.month, day.day);
        Require(entry != nullptr);
        const std::string text = *DiaryTextFromUtf8(day.text);
        if (entry->headBlock == 0) {
            Require(text.size() > store.MaxTextLength() || (text.empty() && day.weather == 0 &&
                                                            day.feeling == 0));
            continue;
        }
        Require(store.ReadEntryText(entry->headBlock).value_or("") == text);
        Require(entry->weather == day.weather && entry->feeling == day.feeling);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::RunFolder(); // quiets the store's messages
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const JsonDays read = ReadJsonDays(bytes);
    JsonReader reader(bytes);
    const bool whole = reader.Skip() && reader.Finish();
    if (!read.error.empty())
        return 0;
    Require(whole);
    for (const DayRecord& day : read.days)
        CheckDay(day);

    std::ostringstream exported;
    WriteJson(read.days, exported);
    const JsonDays again = ReadJsonDays(exported.str());
    Require(again.error.empty() && again.refused.empty() && SameDays(again.days, read.days));

    ImportIntoNewDiary(read);
    return 0;
}
