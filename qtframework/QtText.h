#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace koyo {

// The one conversion between the core's CP932 texts and the widgets'
// QString. Every character survives the round trip (see text/Cp932.h). The
// files keep Windows line ends ("\r\n"); the widgets see "\n".
QString ToQString(std::string_view cp932);
std::string ToCp932(const QString& text);

// A UTF-8 text of the program's own (string table, command table, paths,
// settings) as a QString.
QString FromUtf8(std::string_view utf8);

} // namespace koyo
