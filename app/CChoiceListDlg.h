#pragma once

#include "features/ChoiceList.h"

#include <QDialog>

class QListWidget;

namespace koyo {

class COptionData;

// The caption-less choice window: one line per record of an option list
// (kind choice::kBirthdays, kSentences or kTimeStamps),
// with OK, "ｷｬﾝｾﾙ" and "追加/編集...". Its result (exec() and result()):
// choice::ChosenResult(index) for the record at that index of its list (OK or
// a double click), choice::kCancel when cancelled or nothing is selected, and
// choice::kEdit for "追加/編集..." (the caller opens the options sheet at the
// page of the kind).
class CChoiceListDlg : public QDialog {
    Q_OBJECT

public:
    CChoiceListDlg(const COptionData& options, int kind, QWidget* parent = nullptr);

    // Runs the window modally over parent and gives its result.
    static int Choose(QWidget* parent, const COptionData& options, int kind);

    void accept() override;
    void reject() override;

private:
    ChoiceList m_lines;
    QListWidget* m_list;
};

} // namespace koyo
