// make-public-365 SOURCE OUTPUT
//
// Builds the encyclopedia of days (PUBLIC.365) from its source text
// (data/encyclopedia.txt): every day's text becomes the entry of that month
// and day in the year 1904 of an anniversary-kind store, written by the
// store itself. The days are checked first; any problem fails the run and
// nothing is written. The header times are fixed, so the same source always
// gives the same file.

#include "EncyclopediaSource.h"

#include "calendar/Clock.h"
#include "store/CAnnivFiles.h"
#include "store/DiaryFile.h"
#include "store/StoreError.h"
#include "text/Cp932.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

using namespace koyo;

bool ReadSource(const std::string& path, std::string& source) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    source = bytes.str();
    return true;
}

bool FillStore(CDiaryFile& store, const std::vector<encyclopedia::DayText>& days) {
    for (const encyclopedia::DayText& d : days) {
        auto entry = store.GetEntry(kAnnivYear, d.month, d.day);
        if (!entry || !store.WriteEntryText(*entry, Utf8ToCp932(d.text)))
            return false;
    }
    return true;
}

bool WriteStore(const std::vector<encyclopedia::DayText>& days, const std::string& output) {
    CDiaryFile store(KIND_ANNIV);
    const bool written = store.Create() && FillStore(store, days) && store.Save(output, false, false);
    ReportErrorsOf(store);
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make-public-365 SOURCE OUTPUT\n");
        return 2;
    }
    std::string source;
    if (!ReadSource(argv[1], source)) {
        std::fprintf(stderr, "make-public-365: cannot read %s\n", argv[1]);
        return 1;
    }
    std::vector<std::string> problems;
    const auto days = encyclopedia::ParseSource(source, problems);
    for (const std::string& problem : encyclopedia::CheckDays(days))
        problems.push_back(problem);
    for (const std::string& problem : problems)
        std::fprintf(stderr, "%s: %s\n", argv[1], problem.c_str());
    if (!problems.empty())
        return 1;
    FixedClock clock(DateTime(2026, 1, 1));
    SetClock(&clock);
    try {
        if (!WriteStore(days, argv[2]))
            return 1; // the store has said why
    } catch (const std::exception&) {
        return 1; // a failure outside the store, which records its own
    }
    return 0;
}
