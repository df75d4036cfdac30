#pragma once

#include <QString>

class QDialog;
class QHBoxLayout;
class QPushButton;

namespace koyo {

// The row of a dialog's closing buttons, right-aligned: the default button
// (accept) and "ｷｬﾝｾﾙ" (reject). The default button is handed back through
// `ok` for callers that name or focus it.
QHBoxLayout* OkCancelRow(QDialog& dialog, const QString& okText = QStringLiteral("OK"),
                         QPushButton** ok = nullptr);

} // namespace koyo
