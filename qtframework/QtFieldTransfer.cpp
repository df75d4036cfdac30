/*
 * Each transfer has a parse or check function judge the field's text and passes the optional
 * result through FocusOnFailure, which answers an empty one by focusing the field and selecting
 * its text. The value itself is returned unchanged, so the caller needs to test only the optional.
 */
#include "qtframework/QtFieldTransfer.h"

#include "framework/FieldTransfer.h"
#include "qtframework/QtText.h"

#include <QLineEdit>

namespace koyo {
namespace {

template <typename T>
std::optional<T> FocusOnFailure(QLineEdit* field, std::optional<T> value) {
    if (!value) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    return value;
}

} // namespace

std::optional<int> TransferIntField(QLineEdit* field) {
    return FocusOnFailure(field, ParseIntField(field->text().toStdString()));
}

std::optional<int> TransferIntField(QLineEdit* field, int minValue, int maxValue) {
    std::optional<int> value = ParseIntField(field->text().toStdString());
    // The range is checked only for a parsed number, as an empty optional must not be
    // dereferenced. A number out of range then takes the same path as unreadable text.
    if (value && !CheckIntRange(*value, minValue, maxValue))
        value.reset();
    return FocusOnFailure(field, value);
}

std::optional<unsigned> TransferUnsignedField(QLineEdit* field) {
    return FocusOnFailure(field, ParseUnsignedField(field->text().toStdString()));
}

std::optional<std::string> TransferTextField(QLineEdit* field, std::size_t maxChars) {
    std::optional<std::string> text = ToCp932(field->text());
    if (!CheckMaxChars(*text, maxChars))
        text.reset();
    return FocusOnFailure(field, std::move(text));
}

} // namespace koyo
