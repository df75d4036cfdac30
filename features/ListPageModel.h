#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace koyo {

// One line of a list page of the options sheet: its text (CP932) and the
// records of the page's list it stands for, in ascending index order. The
// first record is the line's item data: the selection while it is selected.
struct ListPageLine {
    std::string text;
    std::vector<int> records;
};

// A question asked before a delete: a string id with its arguments (UTF-8).
struct ListPageQuestion {
    unsigned id;
    std::string arg1;
    std::string arg2;
};

// The selection rules the holiday, birthday and short-sentence pages share.
// The selection is an index into the page's list of records, -1 for none.
namespace listpage {

// One line per record with the record's list-box text, in text order (by
// bytes; equal texts keep their records' order).
template <typename Record>
std::vector<ListPageLine> RecordLines(const std::vector<std::unique_ptr<Record>>& records);

// Sorts lines by their text bytes, keeping the order of equal texts.
void SortByText(std::vector<ListPageLine>& lines);

// The selection after the list was filled: one at or beyond the end falls
// on the last record (-1 for an empty list), none falls on the first record.
int ClampSelection(int selection, int recordCount);

// The line that shows the selection: the first line whose text equals the
// text of the line holding that record (with two equal texts it may belong to
// the other record); -1 when no line holds it.
int LineOfSelection(const std::vector<ListPageLine>& lines, int selection);

// The selection a line gives: its item data, -1 for none (line -1).
int SelectionOfLine(const std::vector<ListPageLine>& lines, int line);

// Removes the records at the indices from the list.
template <typename Record>
void RemoveRecords(std::vector<std::unique_ptr<Record>>& list, std::vector<int> indices) {
    std::sort(indices.rbegin(), indices.rend());
    for (int index : indices)
        if (index >= 0 && index < static_cast<int>(list.size()))
            list.erase(list.begin() + index);
}

template <typename Record>
std::vector<ListPageLine> RecordLines(const std::vector<std::unique_ptr<Record>>& records) {
    std::vector<ListPageLine> lines;
    lines.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        ListPageLine line{{}, {static_cast<int>(i)}};
        records[i]->ToText(line.text, false);
        lines.push_back(std::move(line));
    }
    SortByText(lines);
    return lines;
}

} // namespace listpage
} // namespace koyo
