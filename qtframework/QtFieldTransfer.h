#pragma once

#include <cstddef>
#include <optional>
#include <string>

class QLineEdit;

namespace koyo {

// Reading dialog fields when a dialog closes with OK. On a wrong text the
// message of FieldTransfer.h is shown, the focus goes to the field with its
// text selected, and the caller keeps the dialog open.

// A whole number; with bounds, one in minValue..maxValue.
std::optional<int> TransferIntField(QLineEdit* field);
std::optional<int> TransferIntField(QLineEdit* field, int minValue, int maxValue);
std::optional<unsigned> TransferUnsignedField(QLineEdit* field);
// The text in CP932, at most maxChars bytes.
std::optional<std::string> TransferTextField(QLineEdit* field, std::size_t maxChars);

} // namespace koyo
