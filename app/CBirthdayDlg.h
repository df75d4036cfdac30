#pragma once

#include "app/BirthdayDlgBase.h"

namespace koyo {

// The window "誕生日": one person of the birthday list. The birthday page
// opens it to add a person (preset with today's date and an empty name) or to
// change the selected one.
class CBirthdayDlg : public BirthdayDlgBase {
    Q_OBJECT

public:
    explicit CBirthdayDlg(QWidget* parent = nullptr);
};

} // namespace koyo
