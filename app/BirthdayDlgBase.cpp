/*
 * Creates the year, month, day and name fields with their OK and cancel buttons, and moves a
 * person's data into and out of them. SetPerson fills the fields from a record; OK leads to
 * accept(), which passes the texts to CheckBirthdayFields and closes the window only when no
 * failure comes back. Run joins the two, and m_person carries the result out. The constructor only
 * creates the fields: a derived constructor has to place them with AddDateTo, NameField and
 * AddButtonsTo.
 */
#include "app/BirthdayDlgBase.h"

#include "qtframework/NumberField.h"
#include "qtframework/QtText.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace koyo {
namespace {

QLineEdit* MakeNumberField(QWidget* parent, const char* name, int digits) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    FitDigits(edit, digits);
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

} // namespace

BirthdayDlgBase::BirthdayDlgBase(const BirthdayOrder& order, QWidget* parent)
    : QDialog(parent), m_order(order), m_year(MakeNumberField(this, "year", 4)),
      m_month(MakeNumberField(this, "month", 2)), m_day(MakeNumberField(this, "day", 2)),
      m_name(new QLineEdit(this)) {
    m_name->setObjectName(QStringLiteral("name"));
    // The argument is the member itself, so the assignment inside changes nothing and only the
    // fields are filled.
    SetPerson(m_person);
}

// The unit labels are made without a parent; the widget that gets the finished layout takes them
// over.
void BirthdayDlgBase::AddDateTo(QBoxLayout* row) const {
    row->addWidget(m_year);
    row->addWidget(new QLabel(QStringLiteral("年")));
    row->addWidget(m_month);
    row->addWidget(new QLabel(QStringLiteral("月")));
    row->addWidget(m_day);
    row->addWidget(new QLabel(QStringLiteral("日")));
}

void BirthdayDlgBase::AddButtonsTo(QBoxLayout* layout) {
    auto* ok = new QPushButton(QStringLiteral("OK"));
    auto* cancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &BirthdayDlgBase::accept);
    connect(cancel, &QPushButton::clicked, this, &BirthdayDlgBase::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

void BirthdayDlgBase::SetPerson(const CBirthRec& person) {
    m_person = person;
    m_year->setText(QString::number(person.year));
    m_month->setText(QString::number(person.month));
    m_day->setText(QString::number(person.day));
    m_name->setText(ToQString(person.name));
    // The year comes selected, ready to be typed over.
    m_year->setFocus();
    m_year->selectAll();
}

// Overwrites m_person with the preset first, so after a cancel Person() does not hold an accepted
// entry; the nullopt tells the caller so.
std::optional<CBirthRec> BirthdayDlgBase::Run(const CBirthRec& preset) {
    SetPerson(preset);
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_person;
}

void BirthdayDlgBase::accept() {
    // The checks work on CP932 bytes, so the Unicode texts of the fields are converted first.
    const std::string year = ToCp932(m_year->text());
    const std::string month = ToCp932(m_month->text());
    const std::string day = ToCp932(m_day->text());
    const std::string name = ToCp932(m_name->text());
    const BirthdayFailure failure =
        CheckBirthdayFields({year, month, day, name}, m_order, m_person);
    if (QLineEdit* field = FieldOf(failure)) {
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    }
    // The qualified call is needed: a plain accept() would call this override again without end.
    if (failure == BirthdayFailure::None)
        QDialog::accept();
}

// A date that does not exist is no fault of one field; the focus stays.
QLineEdit* BirthdayDlgBase::FieldOf(BirthdayFailure failure) const {
    // None and Date share the null result, which makes accept() leave focus and selection alone.
    switch (failure) {
    case BirthdayFailure::Year:
        return m_year;
    case BirthdayFailure::Month:
        return m_month;
    case BirthdayFailure::Day:
        return m_day;
    case BirthdayFailure::Name:
        return m_name;
    case BirthdayFailure::None:
    case BirthdayFailure::Date:
        break;
    }
    return nullptr;
}

} // namespace koyo
