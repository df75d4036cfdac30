/*
 * Asks for a date in three text fields and returns it once it passes CheckJumpDate. SetDate fills
 * the fields and m_date, accept checks what was typed, and Date hands out m_date after the window
 * closes. Ask runs these steps in that order around a modal exec.
 */
#include "app/CJumpDlg.h"

#include "features/JumpDateCheck.h"
#include "qtframework/NumberField.h"
#include "qtframework/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace koyo {

CJumpDlg::CJumpDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("KOYO ジャンプ"));

    auto* fields = new QHBoxLayout;
    m_editYear = AddField(fields, "年", 4);
    m_editMonth = AddField(fields, "月", 2);
    m_editDay = AddField(fields, "日", 2);
    m_editYear->setObjectName(QStringLiteral("year"));
    m_editMonth->setObjectName(QStringLiteral("month"));
    m_editDay->setObjectName(QStringLiteral("day"));

    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CJumpDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CJumpDlg::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The window takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// The new widgets get their parent when the row's layout is set on the window; the returned
// pointer is not an owner.
QLineEdit* CJumpDlg::AddField(QHBoxLayout* row, const char* unit, int digits) {
    auto* edit = new QLineEdit;
    FitDigits(edit, digits);
    edit->setAlignment(Qt::AlignRight);
    row->addWidget(edit);
    row->addWidget(new QLabel(QString::fromUtf8(unit)));
    return edit;
}

std::optional<DiaryDate> CJumpDlg::Ask(QWidget* parent, const DiaryDate& preset) {
    CJumpDlg dialog(parent);
    dialog.SetDate(preset);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Date();
}

void CJumpDlg::SetDate(const DiaryDate& date) {
    m_date = date;
    m_editYear->setText(QString::number(date.year));
    m_editMonth->setText(QString::number(date.month));
    m_editDay->setText(QString::number(date.day));
    m_editYear->setFocus();
    m_editYear->selectAll();
}

void CJumpDlg::accept() {
    // Date returns m_date, and accept stores nothing in it itself, so the check has to leave the
    // accepted date there. The fields go in as CP932 text, not as numbers.
    const JumpFailure failure = CheckJumpDate(
        ToCp932(m_editYear->text()), ToCp932(m_editMonth->text()), ToCp932(m_editDay->text()),
        m_date);
    QLineEdit* field = failure == JumpFailure::Year    ? m_editYear
                       : failure == JumpFailure::Month ? m_editMonth
                       : failure == JumpFailure::Day   ? m_editDay
                                                       : nullptr;
    // A failure that belongs to no single field leaves the focus alone; the window still stays
    // open.
    if (field) {
        field->setFocus();
        field->selectAll();
    }
    if (failure == JumpFailure::None)
        QDialog::accept();
}

} // namespace koyo
