#pragma once

#include "document/DiaryDate.h"

#include <QDialog>

#include <optional>

class QHBoxLayout;
class QLineEdit;

namespace koyo {

// The jump window "KOYO ジャンプ": asks for a year, month and day. OK checks
// the fields and the date; a refused entry shows its message, puts the focus
// in the field at fault and keeps the window open.
class CJumpDlg : public QDialog {
    Q_OBJECT

public:
    explicit CJumpDlg(QWidget* parent = nullptr);

    // Runs the window modally, starting from preset (the caller passes
    // today's date); the chosen date, or nullopt when cancelled.
    static std::optional<DiaryDate> Ask(QWidget* parent, const DiaryDate& preset);

    // Fills the three fields; the year comes selected, ready to be typed over.
    void SetDate(const DiaryDate& date);
    // The date the window was closed with OK on.
    const DiaryDate& Date() const { return m_date; }

    void accept() override;

private:
    QLineEdit* AddField(QHBoxLayout* row, const char* unit, int digits);

    QLineEdit* m_editYear;
    QLineEdit* m_editMonth;
    QLineEdit* m_editDay;
    DiaryDate m_date;
};

} // namespace koyo
