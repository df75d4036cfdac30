#pragma once

#include "app/options/OptListPage.h"

class QLineEdit;

namespace koyo {

// The page "短文登録": up to 26 short sentences with the window "短文" for 追加
// and 変更; 追加 is off while all 26 keys are taken.
class COptWord : public OptListPage {
    Q_OBJECT

public:
    explicit COptWord(COptSheet& sheet);

protected:
    int RecordCount() const override;
    std::vector<ListPageLine> Lines() const override;
    void ShowDetails(int selection) override;
    bool AddEnabled() const override;
    bool RunAdd() override;
    bool RunModify(int selection) override;
    ListPageQuestion DeleteQuestion(const ListPageLine& line) const override;
    void RemoveRecords(const std::vector<int>& records) override;

private:
    QLineEdit* m_key;
    QLineEdit* m_text;
};

} // namespace koyo
