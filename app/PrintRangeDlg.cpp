/*
 * Lets the user choose between the page of the date shown and a range of dates. Ask runs the
 * window modally and turns the fields into a PrintRequest once accept has let them through. The
 * two radio buttons decide whether the date fields are enabled and whether their order is checked.
 */
#include "app/PrintRangeDlg.h"

#include "calendar/Calendar.h"
#include "framework/Messages.h"
#include "store/DiaryStrings.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace koyo {
namespace {

QDate ToQDate(const DiaryDate& date) { return QDate(date.year, date.month, date.day); }

DiaryDate FromQDate(const QDate& date) {
    return {static_cast<std::uint16_t>(date.year()), static_cast<std::uint8_t>(date.month()),
            static_cast<std::uint8_t>(date.day())};
}

QDateEdit* DateField(const QDate& date, const char* name) {
    auto* edit = new QDateEdit(date);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    // Typing and the calendar popup are both held to the years kFirstYear to kLastYear.
    edit->setDateRange(QDate(kFirstYear, 1, 1), QDate(kLastYear, 12, 31));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace

PrintRangeDlg::PrintRangeDlg(const DiaryDate& shown, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("印刷する範囲"));
    m_page = new QRadioButton(QStringLiteral("表示中の日付（%1月%2日の３年分）(&P)")
                                  .arg(shown.month)
                                  .arg(shown.day));
    m_page->setObjectName(QStringLiteral("page"));
    m_range = new QRadioButton(QStringLiteral("期間内に書いた日すべて(&R)"));
    m_range->setObjectName(QStringLiteral("range"));
    m_page->setChecked(true);
    const QDate date = ToQDate(shown);
    // For 2024/05/17 the range starts out as 2024/05/01 to 2024/05/17.
    m_from = DateField(QDate(date.year(), date.month(), 1), "from");
    m_to = DateField(date, "to");
    auto* dates = new QFormLayout;
    dates->addRow(QStringLiteral("開始日(&F)："), m_from);
    dates->addRow(QStringLiteral("終了日(&T)："), m_to);
    auto enableDates = [this] {
        m_from->setEnabled(m_range->isChecked());
        m_to->setEnabled(m_range->isChecked());
    };
    // Watching one button is enough: the two exclude each other, so choosing the page also toggles
    // this one.
    connect(m_range, &QRadioButton::toggled, this, enableDates);
    // The range button starts unchecked and has sent no signal, so the fields are disabled here by
    // hand.
    enableDates();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("ｷｬﾝｾﾙ"));
    connect(buttons, &QDialogButtonBox::accepted, this, &PrintRangeDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PrintRangeDlg::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_page);
    layout->addWidget(m_range);
    layout->addLayout(dates);
    layout->addWidget(buttons);
    // The window keeps the size its layout asks for and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::optional<PrintRequest> PrintRangeDlg::Ask(QWidget* parent, const DiaryDate& shown) {
    PrintRangeDlg dialog(shown, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Request();
}

// The dates are filled in even when the page is chosen, so callers must look at wholePage first.
PrintRequest PrintRangeDlg::Request() const {
    return {m_page->isChecked(), FromQDate(m_from->date()), FromQDate(m_to->date())};
}

// OK arrives here before the window closes. Equal dates pass as a range of one day, and a reversed
// range does not matter while the page is chosen.
void PrintRangeDlg::accept() {
    if (m_range->isChecked() && m_from->date() > m_to->date()) {
        ShowMessage(ids::PrintRangeReversed);
        m_to->setFocus();
        return;
    }
    QDialog::accept();
}

} // namespace koyo
