#pragma once

#include "app/BirthdayDlgBase.h"

namespace koyo {

// The window "百葉記 - 生年月日": asks the user for their own date of birth
// at the very first start, preset with today's date and the name "わたし".
class CBirthDateDlg : public BirthdayDlgBase {
    Q_OBJECT

public:
    explicit CBirthDateDlg(QWidget* parent = nullptr);
};

} // namespace koyo
