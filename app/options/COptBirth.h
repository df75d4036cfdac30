#pragma once

#include "app/options/OptListPage.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace koyo {

// The page "誕生日": the birthday list with the window "誕生日" for 追加 and
// 変更, and the age line's settings: "日記画面に表示する(&S)" and the form
// 年齢 / 生後日数. The selected person is the age line's person.
class COptBirth : public OptListPage {
    Q_OBJECT

public:
    explicit COptBirth(COptSheet& sheet);

protected:
    void OnInitDialog() override;
    int RecordCount() const override;
    std::vector<ListPageLine> Lines() const override;
    void ShowDetails(int selection) override;
    bool RunAdd() override;
    bool RunModify(int selection) override;
    ListPageQuestion DeleteQuestion(const ListPageLine& line) const override;
    void RemoveRecords(const std::vector<int>& records) override;
    void OnSelectionChanged() override;
    void UpdateExtraButtons() override;

private:
    void OnAgeClicked();
    void StoreAge();

    QLineEdit* m_year;
    QLineEdit* m_month;
    QLineEdit* m_day;
    QLineEdit* m_name;
    QCheckBox* m_show;
    QRadioButton* m_age;
    QRadioButton* m_days;
};

} // namespace koyo
