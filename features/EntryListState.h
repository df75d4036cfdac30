#pragma once

#include "document/DiaryDate.h"
#include "features/EntryQueries.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace koyo {

class CDiaryFile;

// The state and the rules of the entry list window: which list it shows,
// which year and day are chosen, the lines of its two lists, its texts, and
// the chosen day's text with the search hit to select. The window shows
// what this holds and hands it the user's clicks. Positions are remembered
// apart for the lists of days (全書きだし and 記入日のみ share one) and for
// the search results. All texts are CP932.
class EntryListState {
public:
    // rememberedYear and rememberedSlot: where to start, -1 for nowhere.
    EntryListState(CDiaryFile& store, ListKind kind, int rememberedYear, int rememberedSlot);

    // Reads the written years; under the day lists, fills the lists. Under
    // the search results the window asks for a search first.
    void Open();

    // A search whose results replace the earlier ones; the list shows them.
    void ApplySearch(const SearchQuery& query);
    bool HasSearched() const { return m_searchResults != nullptr; }
    // The window was opened for a search and none has run: cancelling the
    // search key window then closes it.
    bool CancelledSearchCloses() const {
        return m_kind == ListKind::SearchResults && !HasSearched();
    }
    // The years the search key window starts with: the chosen year, else the
    // remembered one.
    int SearchPresetYear() const;
    const SearchQuery& LastQuery() const { return m_query; }

    // The user's clicks.
    void SetKind(ListKind kind);
    void SelectYear(int year);
    void SelectDayLine(int index); // -1: none
    // The first day of the month, now chosen; nullopt, and nothing changes
    // but the month, when the list holds none.
    std::optional<int> ClickMonth(int month);
    // The date "選択日表示" (or a double click) takes the document to.
    std::optional<DiaryDate> ChosenDate() const;

    // What the window shows.
    ListKind Kind() const { return m_kind; }
    const std::vector<std::uint16_t>& YearLines() const { return m_yearLines; }
    int SelectedYearLine() const;
    const std::vector<DayLine>& DayLines() const { return m_dayLines; }
    int SelectedDayLine() const { return m_dayLine; }
    int MonthIndex() const { return m_monthIndex; } // 0..11
    const std::string& DateText() const { return m_dateText; }
    const std::string& KeyText() const { return m_keyText; }
    const std::string& CountText() const { return m_countText; }
    const std::string& PreviewText() const { return m_preview; }
    // The hit in the preview text, in bytes; nullopt for nothing to select.
    std::optional<std::pair<std::size_t, std::size_t>> PreviewHit() const { return m_hit; }
    bool SearchResultsEnabled() const { return HasSearched(); }
    bool ShowDayEnabled() const { return m_selectedSlot >= 0; }

private:
    const YearDaysList& CurrentList() const;
    void FillLists(bool withYears);
    void SelectFromRemembered();
    void OnDaySelected();
    int& RememberedYear();
    int& RememberedSlot();

    CDiaryFile& m_store;
    ListKind m_kind;
    YearDaysList m_written;
    std::unique_ptr<YearDaysList> m_searchResults;
    SearchQuery m_query;
    int m_hitCount = 0;
    const YearDays* m_yearNode = nullptr;
    int m_selectedYear = -1;
    int m_selectedSlot = -1;
    int m_rememberedYear;
    int m_rememberedSlot;
    int m_rememberedSearchYear = -1;
    int m_rememberedSearchSlot = -1;

    std::vector<std::uint16_t> m_yearLines;
    std::vector<DayLine> m_dayLines;
    int m_dayLine = -1;
    int m_monthIndex = 0;
    std::string m_dateText, m_keyText, m_countText, m_preview;
    std::optional<std::pair<std::size_t, std::size_t>> m_hit;
};

} // namespace koyo
