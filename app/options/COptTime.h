#pragma once

#include "app/options/OptPage.h"
#include "features/StampPageFields.h"

#include <array>

class QButtonGroup;
class QLineEdit;

namespace koyo {

// The page "日時挿入": the three time-stamp formats of Alt+1..Alt+3, each with
// its kind (日付のみ / 時刻のみ / 日付と時刻), its format text and a sample of
// what it inserts now.
class COptTime : public OptPage {
    Q_OBJECT

public:
    explicit COptTime(COptSheet& sheet);

protected:
    void OnInitDialog() override;

private:
    void OnKindClicked();
    void OnFormatChanged(int key);
    void ShowFields();

    struct Format {
        QButtonGroup* kinds;
        QLineEdit* format;
        QLineEdit* sample;
    };
    std::array<Format, 3> m_formats;
    StampFields m_fields;
};

} // namespace koyo
