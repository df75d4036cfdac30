// The old text formats on hostile bytes: their reading for the screen, the
// probe with its password line, the line reader, the conversion into a
// container and the store's writes.
// Besides the sanitizers' findings it stops on a broken promise: a
// conversion keeps the text whole as NAME.OLD and leaves a container that
// opens; a refused one leaves the file as it was and no NAME.OLD.

#include "fuzz/FuzzSupport.h"
#include "store/DiaryEntry.h"
#include "store/DiaryFile.h"
#include "store/LegacyImportReader.h"
#include "store/LegacyLineReader.h"
#include "store/PasswordField.h"
#include "text/Cp932.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace koyo;

namespace {

void Require(bool promise) {
    if (!promise)
        std::abort();
}

std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The screen's reading of the text: in UTF-16, within the room promised
// (one unit per byte; the sanitizer stops on a write past it).
void ReadForTheScreen(const std::string& bytes) {
    std::vector<char16_t> units(bytes.size());
    Require(Cp932ToUtf16(bytes, units.data()) <= bytes.size());
}

// The reader alone, with a line key: every day it hands on is one the store takes.
void ReadLines(const std::string& bytes) {
    LegacyLineReader lines(LegacyLineReader::SourceOver(bytes));
    LegacyImportReader reader(
        LegacyImportReader::Format::OldDiary,
        [](const ImportedDay& day) {
            Require(day.year >= 1900 && day.year <= 3099 && day.month >= 1 && day.month <= 12 &&
                    day.day >= 1 && day.day <= 31 && day.weather <= kMarkCount &&
                    day.feeling <= kMarkCount && day.text.size() <= kMaxTextLength);
        },
        "fuzzkey");
    while (auto line = lines.Next()) {
        Require(line->size() <= LegacyLineReader::kMaxPiece);
        reader.Line(std::move(*line));
    }
    reader.Finish();
}

void Convert(const std::string& name, std::uint16_t kind, const std::uint8_t* data,
             std::size_t size) {
    const std::string path = fuzz::InputFile(name, data, size);
    const std::string old = path + ".OLD";
    std::filesystem::remove(old);
    const std::string before = Contents(path);
    bool opened = false;
    {
        CDiaryFile store(kind);
        opened = store.Open(path, false);
    }
    if (std::filesystem::exists(old)) {
        Require(opened && Contents(old) == before);
        CDiaryFile again(kind);
        Require(again.Open(path, true));
    } else {
        Require(opened || Contents(path) == before);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Hashes of a password line cost microseconds here, as in the tests.
    static const bool fast = (SetPasswordHashLimits({1, 8192}), true);
    (void)fast;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadForTheScreen(bytes);
    ReadLines(bytes);
    Convert("OLD.TXT", KIND_DIARY, data, size);
    Convert("ANNIV.TXT", KIND_ANNIV, data, size);
    return 0;
}
