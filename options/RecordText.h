#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace koyo {

// The line forms shared by the four option records.
//
// A record line of the options file is a run of decimal integers, each
// followed by a comma, and then a text field that takes the rest of the line.

// Reads a decimal integer at the start of text: leading blanks, an optional
// sign, at least one digit, within 32 bits. Gives the number of characters
// taken, or 0 when text does not start with such a number.
std::size_t ParseLeadingInt(std::string_view text, std::int32_t& number);

// Takes a record line apart into numbers.size() integers and the text field.
// False when a number or a comma is missing or the text field is empty;
// the text keeps any leading blanks and commas of its own.
bool ParseRecordLine(std::string_view line, std::span<std::int32_t> numbers, std::string& text);

// The record line of the numbers and the text, numbers without padding.
std::string MakeRecordLine(std::initializer_list<long> numbers, std::string_view text);

// printf into a string; the list forms of the records are made with it.
std::string FormatText(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

} // namespace koyo
