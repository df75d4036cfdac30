#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace koyo {

// The one conversion between UTF-8 (source literals, the screen, file names)
// and CP932 (every text the diary and options files hold).
//
// Characters CP932 cannot hold are written as "&#xHHHH;" (hexadecimal code
// point) and a literal "&#x" is written as "&#x26;#x", so every UTF-8 text
// comes back exactly from its CP932 form. Damaged input never fails: an
// undecodable byte becomes U+FFFD.
//
// In detail:
// - The escape is upper-case hex with at least four digits ("&#x00E9;",
//   "&#x1F600;"). Reading accepts "&#x", one to six hex digits of either case
//   and ";" naming a Unicode scalar value; anything else stays literal text.
// - A character CP932 holds under two codes is written with the code Windows
//   writes; both codes read as that character. Characters whose CP932 code
//   reads back as another character (U+301C WAVE DASH reads as U+FF5E, U+2212
//   as U+FF0D, ...) are escaped, not approximated.
// - Invalid UTF-8 becomes one U+FFFD ("&#xFFFD;") per maximal ill-formed
//   subsequence, so the characters after it survive.
// - In CP932, a lead byte at the end or before a byte that cannot trail it
//   becomes U+FFFD and only the lead byte is consumed; a well-formed pair with
//   no character becomes one U+FFFD.
// - Line ends and control bytes pass through untouched. The stray single bytes
//   0x80, 0xA0, 0xFD-0xFF read as U+0080, U+F8F0-U+F8F3 and write back as the
//   same bytes, as on Windows.
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);
// The same reading written as UTF-16 into out, which must have room for
// cp932.size() code units: no character takes more units than bytes. Returns
// the number of units written. For the screen, which takes UTF-16.
std::size_t Cp932ToUtf16(std::string_view cp932, char16_t* out);

// Appends the UTF-8 bytes of one code point.
void AppendUtf8(std::string& out, char32_t c);
// The value of a hexadecimal digit of either case; -1 for any other byte.
int HexDigitValue(unsigned char b);
// Where a range of bytes of a CP932 text stands in the text as the widgets
// show it: positions in UTF-16 code units of the decoded text with each line
// end CR LF as one. A range that starts or ends inside a character (or an
// escape) takes in the whole of it.
struct ShownRange {
    std::size_t from = 0;
    std::size_t to = 0;
};
ShownRange Cp932ShownRange(std::string_view cp932, std::size_t start, std::size_t end);

// One character by its code: a single byte (0x00..0xFF) or lead byte * 256 +
// trail byte. Decoding gives U+FFFD for a code that names no character;
// encoding gives 0 for a character CP932 does not have (and for U+0000).
char32_t DecodeCp932Code(std::uint16_t code);
std::uint16_t EncodeCp932Char(char32_t c);

// Whether byte b starts a double-byte CP932 character.
bool IsCp932LeadByte(unsigned char b);

} // namespace koyo
