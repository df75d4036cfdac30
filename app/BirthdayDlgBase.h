#pragma once

#include "features/BirthdayCheck.h"
#include "options/CBirthRec.h"

#include <QDialog>

#include <optional>

class QBoxLayout;
class QLineEdit;

namespace koyo {

// What the birthday window and the first-start birth-date window share: the
// fields year, month, day and name, the buttons OK and "ｷｬﾝｾﾙ", and OK's
// checks. Each window lays the fields out its own way and names the order in
// which they are read. A refused entry shows its message, puts the focus in
// the field at fault and keeps the window open.
class BirthdayDlgBase : public QDialog {
    Q_OBJECT

public:
    // Fills the fields; the year comes selected.
    void SetPerson(const CBirthRec& person);
    // The entry the window was closed with OK on.
    const CBirthRec& Person() const { return m_person; }

    // Runs the window modally from preset: the entry, or nullopt when cancelled.
    std::optional<CBirthRec> Run(const CBirthRec& preset);

    void accept() override;

protected:
    // The fields start as 0, 0, 0 and an empty name.
    BirthdayDlgBase(const BirthdayOrder& order, QWidget* parent);

    // Adds "year 年 month 月 day 日" to row.
    void AddDateTo(QBoxLayout* row) const;
    QLineEdit* NameField() const { return m_name; }
    // Adds the buttons OK and "ｷｬﾝｾﾙ", right-aligned, to layout.
    void AddButtonsTo(QBoxLayout* layout);

private:
    QLineEdit* FieldOf(BirthdayFailure failure) const;

    BirthdayOrder m_order;
    QLineEdit* m_year;
    QLineEdit* m_month;
    QLineEdit* m_day;
    QLineEdit* m_name;
    CBirthRec m_person;
};

} // namespace koyo
