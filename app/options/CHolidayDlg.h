#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace koyo {

class CHolidayRec;

// The window "休日": the month, day and name of one holiday and whether it is
// a national one. OK checks them (CheckHolidayFields) and stays open with a
// message on a wrong field, with the focus in it.
class CHolidayDlg : public QDialog {
    Q_OBJECT

public:
    explicit CHolidayDlg(QWidget* parent = nullptr);

    // Runs the window modally, preset with holiday; on OK the holiday takes
    // the month, day, name and flag entered (its years stay) and true comes back.
    bool Run(CHolidayRec& holiday);

    void accept() override;

private:
    void Show(const CHolidayRec& holiday);

    QLineEdit* m_month;
    QLineEdit* m_day;
    QLineEdit* m_name;
    QCheckBox* m_national;
    CHolidayRec* m_holiday = nullptr;
};

} // namespace koyo
