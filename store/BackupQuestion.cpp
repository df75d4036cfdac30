/*
 * Passes a confirmation to the question the seam currently holds. DecliningQuestion is the seam's
 * default type and answers false without showing anything.
 */
#include "store/BackupQuestion.h"

#include "base/Seam.h"

namespace koyo {
namespace {

class DecliningQuestion : public BackupQuestion {
public:
    bool Confirm(const BackupConfirmation&) override { return false; }
};

using QuestionSeam = Seam<BackupQuestion, DecliningQuestion>;

} // namespace

BackupQuestion* SetBackupQuestion(BackupQuestion* question) { return QuestionSeam::Set(question); }

bool AskBackupConfirmation(const BackupConfirmation& confirmation) {
    return QuestionSeam::Current().Confirm(confirmation);
}

} // namespace koyo
