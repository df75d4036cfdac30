#pragma once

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
std::string Utf8ToCp932(std::string_view utf8);
std::string Cp932ToUtf8(std::string_view cp932);

// Whether byte b starts a double-byte CP932 character.
bool IsCp932LeadByte(unsigned char b);

} // namespace koyo
