#include "cli/DiaryAccess.h"

#include "text/Cp932.h"
#include "cli/PasswordInput.h"
#include "features/PasswordEntry.h"
#include "framework/Messages.h"
#include "store/DiaryStrings.h"
#include "store/PasswordField.h"
#include "store/StoreError.h"

#include <ostream>

namespace koyo::cli {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string WithCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

} // namespace

std::unique_ptr<CDiaryFile> OpenDiary(const std::string& path, bool readOnly, std::ostream& err,
                                      PasswordInput& passwords) {
    auto store = std::make_unique<CDiaryFile>(KIND_DIARY);
    const bool opened = store->Open(path, readOnly);
    ReportErrorsOf(*store);
    if (!opened)
        return nullptr;
    if (!store->HasPassword())
        return store;
    const std::string prompt = "Password for " + path + ": ";
    for (int tries = 1;; ++tries) {
        bool lastTry = false;
        std::optional<std::string> typed = passwords.Current(prompt, lastTry);
        if (!typed) {
            err << "koyo-cli: " << path << " is protected by a password and none was given\n";
            return nullptr;
        }
        // An encrypted diary's texts open with the key the password unwraps.
        const bool matches = store->Unlock(*typed);
        ReportErrorsOf(*store);
        WipeSecret(*typed);
        if (matches)
            return store;
        if (lastTry || tries >= PasswordEntry::kTries) {
            ShowMessage(ids::PasswordThreeTimes);
            return nullptr;
        }
        ShowMessage(ids::WrongPassword);
    }
}

std::optional<DayRecord> ReadDay(CDiaryFile& store, std::uint16_t year, std::uint8_t month,
                                 std::uint8_t day) {
    StoreErrors errors;
    auto record = ReadDay(store, year, month, day, errors);
    ReportStoreErrors(errors);
    return record;
}

std::optional<DayRecord> ReadDay(CDiaryFile& store, std::uint16_t year, std::uint8_t month,
                                 std::uint8_t day, StoreErrors& errors) {
    auto entry = store.GetEntry(year, month, day);
    std::optional<DayRecord> record;
    if (entry) {
        record = DayRecord{year, month, day, entry->weekday, entry->weather, entry->feeling, {}};
        bool complete = true;
        if (auto text = store.ReadEntryText(entry->headBlock, &complete))
            record->text = Cp932ToUtf8(*text);
        if (!complete)
            record.reset(); // a damaged day
    }
    errors = store.TakeErrors();
    return record;
}

bool WriteDay(CDiaryFile& store, CDiaryEntry& entry, const GivenMarks& marks,
              std::string_view text) {
    const bool marksGiven = marks.weather || marks.feeling;
    entry.weather = marks.weather.value_or(entry.weather);
    entry.feeling = marks.feeling.value_or(entry.feeling);
    // The marks go first: WriteEntryText keeps a day whose text is cleared
    // only while its stored marks are set. A day without an entry gets none
    // for marks of 0.
    if (marksGiven && (entry.headBlock != 0 || entry.weather != 0 || entry.feeling != 0) &&
        !store.WriteMarks(entry))
        return false;
    return store.WriteEntryText(entry, text);
}

std::optional<std::string> DiaryTextFromUtf8(std::string_view utf8) {
    // Editors on Windows often start a UTF-8 file with a byte order mark; it
    // is no part of the text.
    if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark)
        utf8.remove_prefix(kByteOrderMark.size());
    const std::string text = WithCrLf(utf8);
    std::string cp932 = Utf8ToCp932(text);
    // The codec is lossless for UTF-8, so only malformed input comes back changed.
    if (Cp932ToUtf8(cp932) != text)
        return std::nullopt;
    return cp932;
}

} // namespace koyo::cli
