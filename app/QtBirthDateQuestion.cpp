#include "app/QtBirthDateQuestion.h"

#include "app/CBirthDateDlg.h"

namespace koyo {

// The question comes before the main window exists, so the window has no parent.
bool QtBirthDateQuestion::Ask(CBirthRec& record) {
    CBirthDateDlg dialog;
    const std::optional<CBirthRec> answer = dialog.Run(record);
    if (answer)
        record = *answer;
    return answer.has_value();
}

} // namespace koyo
