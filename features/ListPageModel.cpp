/*
 * Sorts page lines and translates between a selected record index and a line position, with -1
 * meaning none on both sides.
 */
#include "features/ListPageModel.h"

namespace koyo::listpage {

void SortByText(std::vector<ListPageLine>& lines) {
    std::stable_sort(lines.begin(), lines.end(),
                     [](const ListPageLine& a, const ListPageLine& b) { return a.text < b.text; });
}

int ClampSelection(int selection, int recordCount) {
    // For an empty list a selection of 0 becomes -1, and the next test leaves it there because
    // there are no records.
    if (selection >= recordCount)
        selection = recordCount - 1;
    if (selection < 0 && recordCount > 0)
        selection = 0;
    return selection;
}

int LineOfSelection(const std::vector<ListPageLine>& lines, int selection) {
    if (selection < 0)
        return -1;
    const auto holds = std::find_if(lines.begin(), lines.end(), [selection](const ListPageLine& l) {
        return std::find(l.records.begin(), l.records.end(), selection) != l.records.end();
    });
    if (holds == lines.end())
        return -1;
    // The search by text may land on an earlier line than the one holding the record, so
    // SelectionOfLine can then return a different index.
    const auto first = std::find_if(lines.begin(), lines.end(), [&holds](const ListPageLine& l) {
        return l.text == holds->text;
    });
    return static_cast<int>(first - lines.begin());
}

int SelectionOfLine(const std::vector<ListPageLine>& lines, int line) {
    if (line < 0 || line >= static_cast<int>(lines.size()) || lines[line].records.empty())
        return -1;
    return lines[line].records.front();
}

} // namespace koyo::listpage
