#pragma once

class QDialog;
class QHBoxLayout;
class QLineEdit;

namespace koyo {

// Pieces the dialogs and pages share.

// An edit named name (its object name); with digits > 0 an edit for a number
// of that many digits, right-aligned and just wide enough.
QLineEdit* MakeNamedEdit(const char* name, int digits);
// The buttons OK (default, accepts) and "ｷｬﾝｾﾙ" (rejects), right-aligned.
QHBoxLayout* MakeOkCancelRow(QDialog* dialog);

} // namespace koyo
