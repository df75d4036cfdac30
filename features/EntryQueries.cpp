#include "features/EntryQueries.h"

#include "framework/WaitCursor.h"
#include "options/RecordText.h"
#include "store/DiaryFile.h"
#include "store/StoreError.h"
#include "text/Cp932.h"
#include "text/Cp932Find.h"
#include "text/Cp932Fold.h"

#include <algorithm>
#include <array>

namespace koyo {
namespace {

YearDays& DaysOf(YearDaysList& list, std::uint16_t year) {
    if (YearDays* days = list.Find(year))
        return *days;
    return *list.Insert(year, std::make_unique<YearDays>(year));
}

bool IsEmpty(const CDiaryFile& store) {
    return store.Header().firstYear == 0 && store.Header().lastYear == 0;
}

// Finds the key in one day's text, exactly or folded; the hit in bytes of
// the text as it is stored.
class KeyMatcher {
public:
    explicit KeyMatcher(const SearchQuery& query)
        : m_fold(query.fold), m_key(query.fold ? FoldCp932(query.key) : query.key) {}

    // The text is bytes XORed with the pattern.
    bool Find(std::string_view bytes, const XorPattern& pattern, std::size_t& start,
              std::size_t& end) {
        if (!m_fold) {
            start = FindCp932Masked(bytes, m_key, pattern);
            end = start + m_key.size();
            return start != std::string_view::npos;
        }
        UnmaskText(bytes, pattern, m_plain);
        FoldCp932(m_plain, m_folded);
        const std::size_t at = FindCp932(m_folded.bytes, m_key);
        if (at == std::string_view::npos)
            return false;
        start = m_folded.origins[at];
        end = m_folded.origins[at + m_key.size()];
        // A key that is not whole characters (a lead byte at its end) can end
        // inside a folded character, which maps back to no bytes at all.
        return end > start;
    }

private:
    bool m_fold;
    std::string m_key;
    std::string m_plain;
    FoldedText m_folded;
};

} // namespace

std::optional<DaySlot> YearDays::FirstPresentSlot() const {
    for (DaySlot slot = 0; slot <= kLastSlot; ++slot)
        if (days[slot].present != 0)
            return slot;
    return std::nullopt;
}

YearDaysList ListWrittenYears(CDiaryFile& store) {
    WaitCursor wait;
    YearDaysList written;
    if (IsEmpty(store))
        return written;
    // After a failing read the days read so far are listed.
    store.ScanEntryHeads(store.Header().firstYear, store.Header().lastYear, [&](const StoredDay& day) {
        if (CDiaryFile::TextLength(day.head) != 0)
            DaysOf(written, day.year).days[day.slot].present = 1;
    });
    ReportErrorsOf(store);
    return written;
}

YearDaysList SearchEntries(CDiaryFile& store, const SearchQuery& query, int& hitCount) {
    WaitCursor wait;
    hitCount = 0;
    YearDaysList hits;
    if (IsEmpty(store) || query.key.empty())
        return hits;
    std::uint16_t first = store.Header().firstYear;
    std::uint16_t last = store.Header().lastYear;
    if (query.inRange) {
        first = std::max(first, query.firstYear);
        last = std::min(last, query.lastYear);
    }
    KeyMatcher matcher(query);
    const auto find = [&](std::string_view bytes,
                          const XorPattern& pattern) -> std::optional<TextMatch> {
        std::size_t start = 0, end = 0;
        if (!matcher.Find(bytes, pattern, start, end))
            return std::nullopt;
        return TextMatch{start, end};
    };
    // After a failing read the days handed over before it are kept.
    store.FindInTexts(first, last, find, [&](const FoundText& found) {
        ++hitCount;
        YearDays::Day& hit = DaysOf(hits, found.year).days[found.slot];
        hit.present = 1;
        hit.hitStart = static_cast<std::uint16_t>(found.match.start);
        hit.hitEnd = static_cast<std::uint16_t>(found.match.end);
    });
    ReportErrorsOf(store);
    return hits;
}

std::string DayListFirstLine(std::string_view start, std::size_t width) {
    const std::size_t n = std::min(start.size(), width + 1);
    std::size_t i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(start[i]);
        if (b == '\r' || b == '\n')
            break;
        if (IsCp932LeadByte(b)) {
            if (i + 1 >= width)
                break; // the character would start at byte width - 1 or later
            i += 2;
        } else {
            ++i;
        }
    }
    return std::string(start.substr(0, std::min(i, n)));
}

std::vector<DayLine> FillDayList(CDiaryFile& store, ListKind kind, const YearDays& year,
                                 std::size_t width) {
    std::vector<DayLine> lines;
    if (IsEmpty(store))
        return lines;
    std::array<std::string, kLastSlot + 1> firstLines;
    // After a failing read the days not read show no first line.
    store.ScanEntryHeads(year.year, year.year, [&](const StoredDay& day) {
        if (year.IsPresent(day.slot) && CDiaryFile::TextLength(day.head) != 0)
            firstLines[day.slot] =
                DayListFirstLine(CDiaryFile::ReadHeadText(day.head, width + 1), width);
    });
    ReportErrorsOf(store);
    for (DaySlot slot = 0; slot <= kLastSlot; ++slot) {
        std::uint8_t month = 0, day = 0;
        GetMonthDay(slot, month, day);
        const std::uint8_t weekday = GetWeekday(year.year, month, day);
        if (weekday == 0 || (kind != ListKind::AllDays && !year.IsPresent(slot)))
            continue;
        const std::string label(GetWeekdayKanjiParen(weekday));
        lines.push_back({slot, FormatText("%02d/%02d %s  %s", month, day, label.c_str(),
                                          firstLines[slot].c_str())});
    }
    return lines;
}

} // namespace koyo
