/*
 * Keeps the year list, day list, date text and preview consistent with one chosen year and slot.
 * Opening, searching and changing the kind rebuild everything through FillLists(true); choosing a
 * year refills only the days. Both paths end in OnDaySelected when a day line can be chosen, and
 * that method also serves direct clicks. m_yearNode points into the list CurrentList returns, so
 * it must be looked up again whenever that list or the year changes.
 */
#include "features/EntryListState.h"

#include "calendar/Calendar.h"
#include "options/RecordText.h"
#include "store/DiaryFile.h"
#include "store/StoreError.h"
#include "text/Cp932.h"

namespace koyo {
namespace {

// The first line that begins with prefix, or -1.
int FirstLineWith(const std::vector<DayLine>& lines, const std::string& prefix) {
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].text.starts_with(prefix))
            return static_cast<int>(i);
    return -1;
}

// Zero padded like the day lines of FillDayList, since FirstLineWith compares the text itself.
std::string MonthPrefix(int month) { return FormatText("%02d", month); }

std::string DayPrefix(DaySlot slot) {
    std::uint8_t month = 0, day = 0;
    GetMonthDay(slot, month, day);
    return FormatText("%02d/%02d", month, day);
}

int MonthOf(DaySlot slot) {
    std::uint8_t month = 0, day = 0;
    GetMonthDay(slot, month, day);
    return month;
}

} // namespace

EntryListState::EntryListState(CDiaryFile& store, ListKind kind, int rememberedYear,
                               int rememberedSlot)
    : m_store(store), m_kind(kind), m_rememberedYear(rememberedYear),
      m_rememberedSlot(rememberedSlot) {}

void EntryListState::Open() {
    m_written = ListWrittenYears(m_store);
    if (m_kind != ListKind::SearchResults)
        FillLists(true);
}

void EntryListState::ApplySearch(const SearchQuery& query) {
    m_query = query;
    // This frees the earlier results, into which m_yearNode may still point; FillLists(true) sets
    // it anew before it is read.
    m_searchResults = std::make_unique<YearDaysList>(SearchEntries(m_store, query, m_hitCount));
    m_kind = ListKind::SearchResults;
    // With no remembered position, SelectFromRemembered starts at the first year and day found.
    m_rememberedSearchYear = m_rememberedSearchSlot = -1;
    FillLists(true);
}

int EntryListState::SearchPresetYear() const {
    return m_selectedYear >= 0 ? m_selectedYear : m_rememberedYear;
}

void EntryListState::SetKind(ListKind kind) {
    if (kind == ListKind::SearchResults && !HasSearched())
        return;
    m_kind = kind;
    FillLists(true);
}

void EntryListState::SelectYear(int year) {
    m_selectedYear = year;
    RememberedYear() = year;
    // Null when the current list lacks the year; FillLists then leaves the day list empty.
    m_yearNode = CurrentList().Find(static_cast<std::uint16_t>(year));
    // The slot stays, so the same month and day is chosen in the new year.
    FillLists(false);
}

void EntryListState::SelectDayLine(int index) {
    m_dayLine = index >= 0 && index < static_cast<int>(m_dayLines.size()) ? index : -1;
    OnDaySelected();
}

std::optional<int> EntryListState::ClickMonth(int month) {
    // Set before the lookup, so the month changes even when no line belongs to it. Month 1 gives
    // index 0.
    m_monthIndex = month - 1;
    const int line = FirstLineWith(m_dayLines, MonthPrefix(month));
    if (line < 0)
        return std::nullopt;
    SelectDayLine(line);
    return line;
}

std::optional<DiaryDate> EntryListState::ChosenDate() const {
    if (m_selectedYear < 0 || m_selectedSlot < 0)
        return std::nullopt;
    std::uint8_t month = 0, day = 0;
    GetMonthDay(static_cast<DaySlot>(m_selectedSlot), month, day);
    return DiaryDate{static_cast<std::uint16_t>(m_selectedYear), month, day};
}

int EntryListState::SelectedYearLine() const {
    for (std::size_t i = 0; i < m_yearLines.size(); ++i)
        if (m_yearLines[i] == m_selectedYear)
            return static_cast<int>(i);
    return -1;
}

const YearDaysList& EntryListState::CurrentList() const {
    return m_kind == ListKind::SearchResults && m_searchResults ? *m_searchResults : m_written;
}

// Returns a reference so that callers also write through it. m_kind must already be the new kind,
// or the position lands in the other list's pair.
int& EntryListState::RememberedYear() {
    return m_kind == ListKind::SearchResults ? m_rememberedSearchYear : m_rememberedYear;
}

int& EntryListState::RememberedSlot() {
    return m_kind == ListKind::SearchResults ? m_rememberedSearchSlot : m_rememberedSlot;
}

// The year and day to show when the lists are refilled: the remembered
// ones, else the first year and day found (search) or the last year written
// and its first day (day lists), which are then remembered.
void EntryListState::SelectFromRemembered() {
    const YearDaysList& list = CurrentList();
    m_selectedYear = m_selectedSlot = -1;
    m_yearNode = nullptr;
    if (RememberedYear() >= 0) {
        m_selectedYear = RememberedYear();
        m_selectedSlot = RememberedSlot();
        m_yearNode = list.Find(static_cast<std::uint16_t>(m_selectedYear));
    }
    const bool searching = m_kind == ListKind::SearchResults;
    // A day list accepts the remembered year only if it contains that year, and otherwise falls
    // through to the last written one. Search results keep any remembered year, because
    // ApplySearch resets it to -1 whenever the results are replaced.
    if (list.Empty() || (searching ? RememberedYear() >= 0 : m_yearNode != nullptr)) {
        if (list.Empty() && !searching)
            m_selectedYear = m_selectedSlot = -1;
        return;
    }
    m_selectedYear = searching ? list.FirstYear() : list.LastYear();
    // The year was just taken from this non-empty list, so Find succeeds and the node can be used
    // unchecked.
    m_yearNode = list.Find(static_cast<std::uint16_t>(m_selectedYear));
    const std::optional<DaySlot> first = m_yearNode->FirstPresentSlot();
    m_selectedSlot = first ? *first : -1;
    RememberedYear() = m_selectedYear;
    RememberedSlot() = m_selectedSlot;
}

void EntryListState::FillLists(bool withYears) {
    if (withYears) {
        const bool searching = m_kind == ListKind::SearchResults;
        m_keyText = searching ? m_query.key : std::string();
        m_countText = searching ? std::to_string(m_hitCount) : std::string();
        SelectFromRemembered();
        m_yearLines.clear();
        for (const auto& item : CurrentList())
            m_yearLines.push_back(item.first);
    }
    // Cleared before the early returns below, so that a year without days leaves no text or hit
    // from the previous choice.
    m_dayLines.clear();
    m_dayLine = -1;
    m_dateText.clear();
    m_preview.clear();
    m_hit.reset();
    if (m_selectedYear < 0 || !m_yearNode)
        return;
    m_dayLines = FillDayList(m_store, m_kind, *m_yearNode);
    if (m_selectedSlot < 0 || m_dayLines.empty())
        return;
    const auto slot = static_cast<DaySlot>(m_selectedSlot);
    // Tries the same day, then the first line of the same month, then the first line of all. For
    // example, 29 February has no line in a common year, so the list of all days falls back to
    // 02/01.
    m_dayLine = FirstLineWith(m_dayLines, DayPrefix(slot));
    if (m_dayLine < 0)
        m_dayLine = FirstLineWith(m_dayLines, MonthPrefix(MonthOf(slot)));
    if (m_dayLine < 0)
        m_dayLine = 0;
    // The fallback may have landed on another day, so the slot is taken from the line actually
    // chosen.
    m_selectedSlot = m_dayLines[m_dayLine].slot;
    m_monthIndex = MonthOf(static_cast<DaySlot>(m_selectedSlot)) - 1;
    OnDaySelected();
}

void EntryListState::OnDaySelected() {
    m_dateText.clear();
    m_preview.clear();
    m_hit.reset();
    // The line decides the slot. Without a line both the chosen and the remembered slot become -1,
    // which also disables showing the day.
    m_selectedSlot = m_dayLine >= 0 ? m_dayLines[m_dayLine].slot : -1;
    RememberedSlot() = m_selectedSlot;
    if (m_selectedYear < 0 || m_selectedSlot < 0)
        return;
    const auto slot = static_cast<DaySlot>(m_selectedSlot);
    const auto year = static_cast<std::uint16_t>(m_selectedYear);
    std::uint8_t month = 0, day = 0;
    GetMonthDay(slot, month, day);
    m_dateText = Utf8ToCp932(FormatText("%04d年%02d月%02d日 ", year, month, day)) +
                 std::string(GetWeekdayKanjiParen(GetWeekday(year, month, day)));
    // The list of all days also offers days without an entry; these get a date text but no
    // preview.
    if (m_yearNode && m_yearNode->IsPresent(slot)) {
        const auto entry = m_store.GetEntry(year, month, day);
        m_preview = m_store.ShowEntryText(entry.get()).text;
        ReportErrorsOf(m_store);
        const YearDays::Day& hit = m_yearNode->days[slot];
        // An end of 0 means that the day carries no hit. The size check keeps the selection within
        // the preview text.
        if (hit.hitEnd != 0 && hit.hitEnd <= m_preview.size())
            m_hit = std::make_pair<std::size_t, std::size_t>(hit.hitStart, hit.hitEnd);
    }
    m_monthIndex = month - 1;
}

} // namespace koyo
