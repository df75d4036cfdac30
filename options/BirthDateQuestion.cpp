/*
 * Passes the birth date question to whichever implementation is installed, with a fallback that
 * cancels.
 */
#include "options/BirthDateQuestion.h"

#include "base/Seam.h"

namespace koyo {
namespace {

class CancellingQuestion : public BirthDateQuestion {
public:
    // Leaves the record as the caller filled it.
    bool Ask(CBirthRec&) override { return false; }
};

using QuestionSeam = Seam<BirthDateQuestion, CancellingQuestion>;

} // namespace

BirthDateQuestion* SetBirthDateQuestion(BirthDateQuestion* question) {
    return QuestionSeam::Set(question);
}

bool AskBirthDate(CBirthRec& record) { return QuestionSeam::Current().Ask(record); }

} // namespace koyo
