#pragma once

#include <string>
#include <vector>

namespace koyo {

class COptionData;

// The choice window's lists and results. A kind names the list offered and
// is also the page of the options sheet that edits that list.
namespace choice {

inline constexpr int kBirthdays = 3;
inline constexpr int kSentences = 5;
inline constexpr int kTimeStamps = 6;

// Results of the window besides a chosen record.
inline constexpr int kCancel = 2;
inline constexpr int kEdit = 3; // "追加/編集...": open the options sheet at the kind's page

// The result for the record at index of its option list, and back.
constexpr int ChosenResult(int index) {
    return index * 256 + 1;
}
constexpr bool IsChosen(int result) {
    return result > 0 && (result & 0xFF) == 1;
}
constexpr int ChosenIndex(int result) {
    return result / 256;
}

} // namespace choice

// The lines of one option list as the choice window shows them: each
// record's list-box text, sorted by its bytes (birthdays by date, sentences by
// key letter, time stamps by digit), with the record's index in its list.
class ChoiceList {
public:
    struct Line {
        std::string text; // CP932
        int index;        // of the record in its option list
    };

    // The lines of the list of kind; a kind without a list gives none. Time
    // stamps show what they would insert now.
    ChoiceList(const COptionData& options, int kind);

    const std::vector<Line>& Lines() const { return m_lines; }
    // The line selected at opening, -1 for an empty list: for birthdays the
    // person of the age line, else (and when that person has no line) the first.
    int InitialLine() const { return m_initial; }
    // The result of OK with that line selected; -1 (none) gives cancel.
    int OkResult(int line) const;

private:
    std::vector<Line> m_lines;
    int m_initial = -1;
};

} // namespace koyo
