#pragma once

#include "document/DiaryDate.h"

#include <QDialog>

#include <optional>

class QDateEdit;
class QRadioButton;

namespace koyo {

// What to print: the multi-year page of the date shown, or every written day
// of a range of dates.
struct PrintRequest {
    bool wholePage = true;
    DiaryDate from;
    DiaryDate to;
};

// The window "印刷する範囲": the page shown (the default) or a range of dates,
// the range starting at the first of the shown month and ending at the date
// shown. A range that ends before it starts is refused and the window stays.
class PrintRangeDlg : public QDialog {
    Q_OBJECT

public:
    PrintRangeDlg(const DiaryDate& shown, QWidget* parent = nullptr);

    static std::optional<PrintRequest> Ask(QWidget* parent, const DiaryDate& shown);
    PrintRequest Request() const;

    void accept() override;

private:
    QRadioButton* m_page;
    QRadioButton* m_range;
    QDateEdit* m_from;
    QDateEdit* m_to;
};

} // namespace koyo
