/*
 * Builds a sorted snapshot of one option list and translates the picked line back into a record.
 * Each line carries the record's index from before sorting, and that index, not the line number,
 * goes into the window's result. It therefore holds only while the option list keeps its order.
 */
#include "features/ChoiceList.h"

#include "options/COptionData.h"

#include <algorithm>
#include <memory>

namespace koyo {
namespace {

template <typename Rec>
std::vector<ChoiceList::Line> LinesOf(const std::vector<std::unique_ptr<Rec>>& records) {
    std::vector<ChoiceList::Line> lines;
    lines.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        ChoiceList::Line line{{}, static_cast<int>(i)};
        records[i]->ToText(line.text, false);
        lines.push_back(std::move(line));
    }
    return lines;
}

std::vector<ChoiceList::Line> LinesOfKind(const COptionData& options, int kind) {
    switch (kind) {
    case choice::kBirthdays:
        return LinesOf(options.m_births);
    case choice::kSentences:
        return LinesOf(options.m_words);
    case choice::kTimeStamps:
        return LinesOf(options.m_times);
    default:
        return {};
    }
}

} // namespace

ChoiceList::ChoiceList(const COptionData& options, int kind) : m_lines(LinesOfKind(options, kind)) {
    // Equal texts keep the order of their list.
    std::stable_sort(m_lines.begin(), m_lines.end(),
                     [](const Line& a, const Line& b) { return a.text < b.text; });
    if (m_lines.empty())
        return;
    m_initial = 0;
    if (kind != choice::kBirthdays)
        return;
    // m_nBirthIdx counts in the unsorted list, so the line is looked up by its stored index after
    // the sort.
    for (std::size_t i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].index == options.m_nBirthIdx)
            m_initial = static_cast<int>(i);
}

int ChoiceList::OkResult(int line) const {
    if (line < 0 || line >= static_cast<int>(m_lines.size()))
        return choice::kCancel;
    // A line whose record has index 2 gives 2 * 256 + 1 = 513, which ChosenIndex turns back into
    // 2.
    return choice::ChosenResult(m_lines[static_cast<std::size_t>(line)].index);
}

} // namespace koyo
