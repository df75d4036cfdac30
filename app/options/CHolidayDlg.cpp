/*
 * Edits one holiday record in a modal window and hands the result back only once the check reports
 * no failure. Run keeps a pointer to the caller's record, fills the fields through Show and enters
 * exec; accept then reads the fields, has them checked and writes through that pointer. A refused
 * entry leaves exec running, so the caller's record stays as it was until an OK succeeds.
 */
#include "app/options/CHolidayDlg.h"

#include "features/HolidayCheck.h"
#include "qtframework/DialogParts.h"
#include "qtframework/QtText.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace koyo {
CHolidayDlg::CHolidayDlg(QWidget* parent)
    : QDialog(parent), m_month(MakeNamedEdit("month", 2)), m_day(MakeNamedEdit("day", 2)),
      m_name(MakeNamedEdit("name", 0)), m_national(new QCheckBox(QStringLiteral("国民の祝日"))) {
    setWindowTitle(QStringLiteral("休日"));
    m_national->setObjectName(QStringLiteral("national"));
    auto* date = new QHBoxLayout;
    date->addWidget(new QLabel(QStringLiteral("日付：")));
    date->addWidget(m_month);
    date->addWidget(new QLabel(QStringLiteral("月")));
    date->addWidget(m_day);
    date->addWidget(new QLabel(QStringLiteral("日")));
    date->addStretch();
    auto* name = new QHBoxLayout;
    name->addWidget(new QLabel(QStringLiteral("名前：")));
    name->addWidget(m_name);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(date);
    layout->addLayout(name);
    layout->addWidget(m_national);
    layout->addLayout(MakeOkCancelRow(this));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Room for twenty full-width characters in the field's font. The fixed size constraint keeps
    // the user from widening the window, so the width has to be right here.
    m_name->setMinimumWidth(m_name->fontMetrics().horizontalAdvance(QString(20, u'日')));
}

void CHolidayDlg::Show(const CHolidayRec& holiday) {
    m_month->setText(QString::number(holiday.month));
    m_day->setText(QString::number(holiday.day));
    m_name->setText(ToQString(holiday.name));
    m_national->setChecked(holiday.national != 0);
    m_month->setFocus();
    m_month->selectAll();
}

bool CHolidayDlg::Run(CHolidayRec& holiday) {
    m_holiday = &holiday;
    Show(holiday);
    const bool ok = exec() == QDialog::Accepted;
    // The record belongs to the caller and may be gone after Run returns, so the pointer must not
    // outlive exec.
    m_holiday = nullptr;
    return ok;
}

void CHolidayDlg::accept() {
    const std::string month = ToCp932(m_month->text());
    const std::string day = ToCp932(m_day->text());
    const std::string name = ToCp932(m_name->text());
    // The check fills a copy, so a failure part way through cannot leave the caller's record half
    // changed.
    CHolidayRec entered = m_holiday ? *m_holiday : CHolidayRec();
    const HolidayFailure failure =
        CheckHolidayFields({month, day, name, m_national->isChecked()}, entered);
    QLineEdit* field = failure == HolidayFailure::Month ? m_month
                       : failure == HolidayFailure::Day ? m_day
                       : failure == HolidayFailure::Name ? m_name
                                                         : nullptr;
    // Selecting the whole text lets the next keystroke replace the refused value.
    if (field) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    if (failure != HolidayFailure::None)
        return;
    if (m_holiday)
        *m_holiday = entered;
    QDialog::accept();
}

} // namespace koyo
