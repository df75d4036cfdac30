// The anniversary and encyclopedia files on hostile bytes: the input stands
// as both MYANIV.365 and PUBLIC.365 of an application folder; every day is
// read as the ticker and the anniversary window read it, a note is written
// and saved. Besides the sanitizers' findings it stops on a broken promise:
// a ticker text longer than its limit, or a saved note that does not read
// back the same, before and after the files are opened again.

#include "calendar/Calendar.h"
#include "features/TickerText.h"
#include "fuzz/FuzzSupport.h"
#include "store/CAnnivFiles.h"

#include <cstdlib>
#include <string>

using namespace koyo;

namespace {

void Require(bool promise) {
    if (!promise)
        std::abort();
}

void ReadEveryDay(CAnnivFiles& files) {
    for (DaySlot slot = 0; slot <= kLastSlot; ++slot) {
        std::uint8_t month = 0, day = 0;
        GetMonthDay(slot, month, day);
        files.ShowDayTexts(month, day);
        for (int which : {0, 1}) {
            std::string text = files.GetDayText(which, month, day).value_or(std::string());
            Require(LimitTickerText(text, kTickerTextLimit) <= kTickerTextLimit);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string& folder = fuzz::RunFolder();
    fuzz::InputFile(kAnnivFileName, data, size);
    fuzz::InputFile(kEncyclopediaFileName, data, size);
    const std::uint8_t month = size > 0 ? static_cast<std::uint8_t>(1 + data[0] % 12) : 1;
    const std::uint8_t day = size > 1 ? static_cast<std::uint8_t>(1 + data[1] % 29) : 1;
    const std::string note(size % 4096, static_cast<char>('a' + size % 26));
    bool saved = false;
    {
        CAnnivFiles files(folder);
        files.OpenFiles();
        ReadEveryDay(files);
        if (files.HasAnniversaries() && files.SaveAnniversaryText(note, true, month, day)) {
            Require(files.GetDayText(0, month, day).value_or(std::string()) == note);
            saved = files.SaveAnniversaries(false);
        }
    }
    if (!saved)
        return 0;
    CAnnivFiles reopened(folder);
    reopened.OpenFiles();
    Require(reopened.GetDayText(0, month, day).value_or(std::string()) == note);
    return 0;
}
