#pragma once

class QLineEdit;

namespace koyo {

// Makes a number field just wide enough to show the digits whole, whatever
// the font and the style's frame and margins: the widest digit counts.
void FitDigits(QLineEdit* edit, int digits);

} // namespace koyo
