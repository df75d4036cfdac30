/*
 * Turns the words of a command line into checked values and holds the output and exit code helpers
 * the commands share. SplitArgs sorts the words into plain ones, options and flags without looking
 * at the values. The Parse functions then check single values, showing a message and giving
 * nullopt on a bad one, so a caller only has to return its failure code. Usage errors take another
 * path: SplitArgs is silent, and UsageError prints the help.
 */
#include "cli/CliArgs.h"

#include <cstdio>

#include "calendar/Calendar.h"
#include "framework/Messages.h"
#include "store/DiaryStrings.h"
#include "framework/StringTable.h"
#include "store/DiaryEntry.h"

#include <algorithm>
#include <charconv>
#include <ostream>

namespace koyo::cli {
namespace {

// A whole unsigned number of minDigits..maxDigits decimal digits.
std::optional<unsigned> Number(std::string_view text, std::size_t minDigits,
                               std::size_t maxDigits) {
    // Counting digits first keeps the value small: the four digits allowed for a year cannot
    // overflow. Leading zeros count as digits, so "007" is too long for a month.
    if (text.size() < minDigits || text.size() > maxDigits)
        return std::nullopt;
    unsigned value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Reading into an unsigned refuses a sign, and the end test refuses trailing characters such
    // as "5a".
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Reports nothing itself; ParseDate shows the message, so each of the failures below leads to the
// same one.
std::optional<DiaryDate> DateOf(std::string_view text) {
    const auto first = text.find('-');
    // Without a first dash the search starts at npos and finds nothing; npos + 1 would wrap to 0
    // and search from the start.
    const auto second = text.find('-', first == text.npos ? first : first + 1);
    if (first == text.npos || second == text.npos)
        return std::nullopt;
    auto year = Number(text.substr(0, first), 4, 4);
    auto month = Number(text.substr(first + 1, second - first - 1), 1, 2);
    auto day = Number(text.substr(second + 1), 1, 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    DiaryDate date{static_cast<std::uint16_t>(*year), static_cast<std::uint8_t>(*month),
                   static_cast<std::uint8_t>(*day)};
    // The bounds above ignore month lengths: 2023-02-30 gets past them and is left to this test.
    if (!IsValidDate(date.year, date.month, date.day))
        return std::nullopt;
    return date;
}

} // namespace

// The pointer leads into the options map, so it is good only while this ParsedArgs lives and is
// not filled again.
const std::string* ParsedArgs::Option(std::string_view name) const {
    auto it = options.find(name);
    return it == options.end() ? nullptr : &it->second;
}

bool SplitArgs(const std::vector<std::string>& args, std::initializer_list<std::string_view> known,
               ParsedArgs& parsed, std::initializer_list<std::string_view> knownFlags) {
    parsed = {};
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Only a leading "--" makes an option. A lone "-", an empty word and a short form like
        // "-o" are all plain words.
        if (optionsEnded || word.size() < 2 || word.compare(0, 2, "--") != 0) {
            parsed.positional.push_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const auto equals = word.find('=');
        // For "--keep=5" the equals sign is at 6, so 4 characters from position 2 give "keep".
        std::string name = word.substr(2, equals == word.npos ? word.npos : equals - 2);
        // A flag takes no value: "--fold=1" skips this branch and is refused below unless "fold"
        // is also a known option.
        if (equals == word.npos &&
            std::find(knownFlags.begin(), knownFlags.end(), name) != knownFlags.end()) {
            parsed.flags.insert(std::move(name));
            continue;
        }
        if (std::find(known.begin(), known.end(), name) == known.end())
            return false;
        if (equals != word.npos) {
            // Assignment lets the last of a repeated option win.
            parsed.options[name] = word.substr(equals + 1);
        } else if (i + 1 < args.size()) {
            // The next word is taken whatever it looks like, so "--keep --fold" gives keep the
            // value "--fold".
            parsed.options[name] = args[++i];
        } else {
            return false;
        }
    }
    return true;
}

std::optional<DiaryDate> ParseDate(std::string_view text) {
    auto date = DateOf(text);
    if (!date)
        ShowMessage(ids::BadDate, text);
    return date;
}

std::optional<DiaryDate> ParseMonthDay(std::string_view text) {
    const auto dash = text.find('-');
    const auto month = Number(text.substr(0, dash), 1, 2);
    // With no dash, the whole text was read as the month, and the missing day makes the test below
    // fail.
    const auto day = dash == text.npos ? std::nullopt : Number(text.substr(dash + 1), 1, 2);
    // The order matters: the month is known to be 1 to 12 before it indexes MonthLengths, where a
    // month of 0 would wrap the unsigned index.
    if (!month || !day || *month < 1 || *month > 12 || *day < 1 ||
        *day > MonthLengths[*month - 1]) {
        ShowMessage(ids::BadDate, text);
        return std::nullopt;
    }
    return DiaryDate{0, static_cast<std::uint8_t>(*month), static_cast<std::uint8_t>(*day)};
}

std::optional<std::uint8_t> ParseMark(std::string_view text) {
    auto mark = Number(text, 1, 2);
    if (!mark || *mark > kMarkCount) {
        ShowText(ids::ParseIntRange,
                 FormatString(ids::ParseIntRange, "0", std::to_string(kMarkCount)));
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(*mark);
}

std::string IsoDate(unsigned year, unsigned month, unsigned day) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04u-%02u-%02u", year, month, day);
    return buffer;
}

void PrintUsage(std::ostream& out) {
    out << "usage:\n"
           "  koyo-cli new FILE\n"
           "  koyo-cli write FILE YYYY-MM-DD [--weather N] [--feeling N]   (text from standard "
           "input)\n"
           "  koyo-cli show FILE YYYY-MM-DD\n"
           "  koyo-cli info FILE\n"
           "  koyo-cli export FILE --format json|markdown|text\n"
           "  koyo-cli export FILE --format pdf --from YYYY-MM-DD --to YYYY-MM-DD -o OUT.pdf\n"
           "  koyo-cli holidays YEAR [--options FILE]\n"
           "  koyo-cli day MM-DD [--encyclopedia FILE] [--anniversaries FILE]\n"
           "  koyo-cli backup FILE FOLDER [--keep N]\n"
           "  koyo-cli search FILE WORD [--from YEAR] [--to YEAR] [--fold]\n"
           "  koyo-cli list FILE YEAR [--written]\n"
           "  koyo-cli password FILE [--remove | --no-encrypt]\n"
           "  koyo-cli import OLD.TXT   (an old text diary or anniversary text)\n"
           "  koyo-cli import FILE.json DIARY   (koyo-cli's or jrnl's JSON export)\n"
           "  koyo-cli --version\n"
           "dates 1900-01-01 to 3000-12-31; marks 0 (none) to 12; texts in UTF-8\n"
           "a protected diary asks for its password on the terminal, or reads it from\n"
           "standard input or the first line of --password-file FILE\n";
}

int UsageError(std::ostream& err) {
    PrintUsage(err);
    return kExitUsage;
}

int FinishOutput(std::ostream& out, std::ostream& err) {
    // Buffered text may meet a full disk only when it is flushed, so the stream state means little
    // before this.
    out.flush();
    if (out)
        return kExitOk;
    err << "koyo-cli: the output could not be written\n";
    return kExitFailure;
}

} // namespace koyo::cli
