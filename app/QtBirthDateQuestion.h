#pragma once

#include "options/BirthDateQuestion.h"

namespace koyo {

// Asks the first-start birth-date question with the window CBirthDateDlg.
// The application installs it (SetBirthDateQuestion) for its run.
class QtBirthDateQuestion : public BirthDateQuestion {
public:
    bool Ask(CBirthRec& record) override;
};

} // namespace koyo
