#pragma once

#include <QString>

namespace koyo {

// The face the interface's text is set in. Where the desktop names no face
// of its own, Qt's default family is a generic name ("Sans Serif") that no
// font carries: Qt then has fontconfig sort every installed font to find one
// standing in for it, again for each script the window shows (Latin, kanji,
// hiragana, katakana), and outside a Japanese locale its stand-in for Latin
// text is a Western face beside the Japanese one. fontconfig's choice for the
// generic name in Japanese is the face a Japanese desktop sets all its text
// in; asked for by its own name it holds every character of the window, and
// Qt searches for no other.

// The family fontconfig chooses for Japanese text asked for in the given
// family: for a generic name the preferred Japanese face, for an installed
// family that family. Empty where there is no fontconfig (Windows names its
// own face).
QString JapaneseFaceFor(const QString& family);

// Sets the application's font in the Japanese face of its family, keeping
// its size and style; an installed family stays as it is. Before the first
// widget is made.
void UseJapaneseUiFace();

} // namespace koyo
