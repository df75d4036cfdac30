#include "options/BirthDateQuestion.h"

namespace koyo {
namespace {

class CancellingQuestion : public BirthDateQuestion {
public:
    bool Ask(CBirthRec&) override { return false; }
};

CancellingQuestion g_cancelling;
BirthDateQuestion* g_question = &g_cancelling;

} // namespace

BirthDateQuestion* SetBirthDateQuestion(BirthDateQuestion* question) {
    BirthDateQuestion* previous = g_question;
    g_question = question ? question : &g_cancelling;
    return previous;
}

bool AskBirthDate(CBirthRec& record) {
    return g_question->Ask(record);
}

} // namespace koyo
