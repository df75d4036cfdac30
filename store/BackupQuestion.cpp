#include "store/BackupQuestion.h"

namespace koyo {
namespace {

class DecliningQuestion : public BackupQuestion {
public:
    bool Confirm(const BackupConfirmation&) override { return false; }
};

DecliningQuestion g_declining;
BackupQuestion* g_question = &g_declining;

} // namespace

BackupQuestion* SetBackupQuestion(BackupQuestion* question) {
    BackupQuestion* previous = g_question;
    g_question = question ? question : &g_declining;
    return previous;
}

bool AskBackupConfirmation(const BackupConfirmation& confirmation) {
    return g_question->Confirm(confirmation);
}

} // namespace koyo
