/*
 * Maintains the holiday list in the sheet's working copy, on top of the base page that runs the
 * list and its buttons. A line of the list can stand for several records, which is why modifying
 * is limited to single lines while deleting works on a set of record numbers. Adding and modifying
 * go through CHolidayDlg on a separate record, and the list is touched only after OK.
 */
#include "app/options/COptHoliday.h"

#include "app/options/CHolidayDlg.h"
#include "features/HolidayListLines.h"
#include "framework/Messages.h"
#include "store/DiaryStrings.h"
#include "options/COptionData.h"
#include "options/OptionChange.h"
#include "qtframework/QtText.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>

namespace koyo {

COptHoliday::COptHoliday(COptSheet& sheet)
    : OptListPage(sheet, QStringLiteral("休日設定"), OptionChange::Holidays,
                   {QStringLiteral("国民の祝日のほかに、独自の祝日を設定します。創立記念日など、"
                                   "年間の休日を追加してください。年毎に変わる休日は設定できません。"),
                    QStringLiteral("休日一覧：")}),
      m_month(MakeDetailField("month", 2)), m_day(MakeDetailField("day", 2)),
      m_name(MakeDetailField("name")),
      m_national(new QCheckBox(QStringLiteral("国民の祝日"))) {
    m_national->setObjectName(QStringLiteral("national"));
    m_national->setEnabled(false); // shows the record; changed in the window "休日"
    DetailLayout()->addLayout(MakeRow({Label("日付："), m_month, Label("月"), m_day, Label("日")}));
    DetailLayout()->addLayout(MakeRow({Label("名前："), m_name}));
    DetailLayout()->addWidget(m_national);
    auto* rule = Label("国民の祝日が日曜日と重なると、翌日は振替休日になります。また、国民の祝日に"
                       "挟まれた１日が平日なら、その日は祝日になります（５月４日）。");
    rule->setWordWrap(true);
    DetailLayout()->addWidget(rule);
}

int COptHoliday::RecordCount() const { return static_cast<int>(Data().m_holidays.size()); }

std::vector<ListPageLine> COptHoliday::Lines() const { return HolidayPageLines(Data()); }

// The selection is a record index into m_holidays, not a line number; a negative one clears the
// fields and the check mark.
void COptHoliday::ShowDetails(int selection) {
    const CHolidayRec* rec =
        selection < 0 ? nullptr : Data().m_holidays[static_cast<std::size_t>(selection)].get();
    m_month->setText(rec ? QString::number(rec->month) : QString());
    m_day->setText(rec ? QString::number(rec->day) : QString());
    m_name->setText(rec ? ToQString(rec->name) : QString());
    m_national->setChecked(rec && rec->national);
}

// The window edits one record, so a line that groups several cannot be modified.
bool COptHoliday::ModifyEnabled(const ListPageLine& line) const {
    return IsSingleHolidayLine(line);
}

bool COptHoliday::RunAdd() {
    CHolidayDlg dialog(this);
    CHolidayRec added; // no first and no last year
    if (!dialog.Run(added))
        return false;
    // The list owns its records through pointers, so a heap copy of the local record is stored.
    Data().m_holidays.push_back(std::make_unique<CHolidayRec>(added));
    return true;
}

bool COptHoliday::RunModify(int selection) {
    CHolidayRec& rec = *Data().m_holidays[static_cast<std::size_t>(selection)];
    // Equinox records are refused before the window opens. The false result says that nothing
    // changed, the same as after a cancel.
    if (rec.IsEquinox()) {
        ShowMessage(ids::EquinoxFixed);
        return false;
    }
    CHolidayDlg dialog(this);
    CHolidayRec changed = rec; // keeps its first and last year
    if (!dialog.Run(changed))
        return false;
    // Assigning through the reference updates the record in place, so its index stays valid.
    rec = changed;
    return true;
}

ListPageQuestion COptHoliday::DeleteQuestion(const ListPageLine& line) const {
    return HolidayDeleteQuestion(Data(), line);
}

// The numbers index m_holidays, and a grouped line passes in those of all its records at once.
void COptHoliday::RemoveRecords(const std::vector<int>& records) {
    listpage::RemoveRecords(Data().m_holidays, records);
}

} // namespace koyo
