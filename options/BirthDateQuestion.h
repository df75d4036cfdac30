#pragma once

#include "options/CBirthRec.h"

namespace koyo {

// Asks for the user's own birth date at the first start. The application
// installs its dialog here; without one the question counts as cancelled.
class BirthDateQuestion {
public:
    virtual ~BirthDateQuestion() = default;
    // record comes filled with today's date and the name "わたし"; true (OK)
    // with the record holding the answer, false when cancelled.
    virtual bool Ask(CBirthRec& record) = 0;
};

// Replaces the question; nullptr restores the default that cancels. Returns
// the previous one.
BirthDateQuestion* SetBirthDateQuestion(BirthDateQuestion* question);
bool AskBirthDate(CBirthRec& record);

} // namespace koyo
