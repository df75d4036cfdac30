/*
 * Converts between the scrambled password line and its three values. Decoding undoes the reversal,
 * unscrambles, then parses from the front of a shrinking view, and a failing step ends it with
 * nullopt. Encoding takes the same steps in the opposite order.
 */
#include "store/PasswordLine.h"

#include "store/PasswordField.h"
#include "store/PasswordScramble.h"

#include <algorithm>
#include <charconv>

namespace koyo {
namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Reverses the first L - 2 bytes of a line of length L; the same step undoes it.
void ReverseFront(std::string& line) {
    // Below four bytes there is at most one byte to reverse, and the subtraction could wrap.
    // "abcdef" with its line feed has L = 7, so five bytes turn and it becomes "edcbaf" with the
    // line feed still last.
    if (line.size() >= 4)
        std::reverse(line.begin(), line.begin() + static_cast<std::ptrdiff_t>(line.size() - 2));
}

// "%d" of the C library: blanks, a sign, digits.
std::optional<int> TakeInt(std::string_view& text) {
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    // from_chars accepts a minus sign but no plus, so a plus is stepped over here. A number too
    // large for int is an error.
    const char* begin = text.data() + (!text.empty() && text.front() == '+' ? 1 : 0);
    int value = 0;
    auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
    if (error != std::errc())
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

bool TakeComma(std::string_view& text) {
    if (text.empty() || text.front() != ',')
        return false;
    text.remove_prefix(1);
    return true;
}

} // namespace

std::optional<PasswordLine> DecodePasswordLine(std::string_view read) {
    std::string line(read);
    ReverseFront(line);
    std::optional<std::string> clear = UnscramblePassword(line, kPasswordLineKey);
    if (!clear)
        return std::nullopt;
    std::string_view text(*clear);
    PasswordLine values;
    const std::optional<int> flag = TakeInt(text);
    if (!flag || !TakeComma(text))
        return std::nullopt;
    const std::optional<int> lineKey = TakeInt(text);
    if (!lineKey || !TakeComma(text))
        return std::nullopt;
    // "%s": the word after any blanks, up to the next blank or the line end.
    while (!text.empty() && IsSpace(text.front()))
        text.remove_prefix(1);
    // Only a blank ends the word, so "1,0,a,b" gives the password "a,b". The line feed passed
    // through unscrambling and counts as a blank.
    const auto end = std::find_if(text.begin(), text.end(), IsSpace);
    values.password.assign(text.begin(), end);
    // text and end point into this string, so the password has to be copied out before the wipe.
    WipeSecret(*clear);
    if (values.password.empty())
        return std::nullopt;
    values.passwordFlag = *flag;
    values.lineKeyFlag = *lineKey;
    return values;
}

std::string EncodePasswordLine(const PasswordLine& values) {
    std::string line = ScramblePassword(std::to_string(values.passwordFlag) + "," +
                                            std::to_string(values.lineKeyFlag) + "," +
                                            values.password,
                                        kPasswordLineKey) +
                       "\n";
    // The line feed must already be in place, since the reversal counts its length from the end.
    ReverseFront(line);
    return line;
}

} // namespace koyo
