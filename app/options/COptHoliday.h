#pragma once

#include "app/options/OptListPage.h"

class QCheckBox;
class QLineEdit;

namespace koyo {

// The page "休日設定": the holiday list, with the user's own holidays first and
// the shipped per-year national records grouped by name (HolidayPageLines).
// 追加 and 変更 use the window "休日"; the equinox records are not changed; a
// group of per-year records is deleted as a whole.
class COptHoliday : public OptListPage {
    Q_OBJECT

public:
    explicit COptHoliday(COptSheet& sheet);

protected:
    int RecordCount() const override;
    std::vector<ListPageLine> Lines() const override;
    void ShowDetails(int selection) override;
    bool ModifyEnabled(const ListPageLine& line) const override;
    bool RunAdd() override;
    bool RunModify(int selection) override;
    ListPageQuestion DeleteQuestion(const ListPageLine& line) const override;
    void RemoveRecords(const std::vector<int>& records) override;

private:
    QLineEdit* m_month;
    QLineEdit* m_day;
    QLineEdit* m_name;
    QCheckBox* m_national;
};

} // namespace koyo
