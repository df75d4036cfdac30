#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace koyo {

// A CP932 text folded for the forgiving search, with the place each of its
// bytes came from, so that a match in it can be shown in the text itself.
struct FoldedText {
    std::string bytes;
    // origins[i] is the offset in the text of the character that byte i of
    // bytes belongs to; one more entry at the end holds the text's length.
    std::vector<std::uint32_t> origins;
};

// Folds away the differences the forgiving search does not tell apart:
// - width: full-width letters, digits and signs and the ideographic space
//   become ASCII; half-width katakana become full-width, a following
//   voiced or semi-voiced mark joined to its kana (ｶﾞ → ガ, ﾊﾟ → パ);
// - case: A-Z become a-z, full-width ones too;
// - kana: hiragana become katakana.
// Any other character is kept, written with its usual code where CP932 has
// two for it. Folding a folded text changes nothing.
void FoldCp932(std::string_view text, FoldedText& folded);
std::string FoldCp932(std::string_view text);

} // namespace koyo
