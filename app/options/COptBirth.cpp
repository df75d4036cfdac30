/*
 * Maintains the birthday list and the settings of the age line in the sheet's working copy. The
 * base page handles the list and calls the overrides here to count, show, add, modify and delete
 * records, with record numbers that index m_births directly. The selection has a second role: it
 * is stored as the person of the age line, so StoreAge runs both when the selection moves and when
 * an age control is clicked. Only the click marks the age settings as changed.
 */
#include "app/options/COptBirth.h"

#include "app/CBirthdayDlg.h"
#include "calendar/Clock.h"
#include "features/OptionPageRules.h"
#include "options/COptionData.h"
#include "options/OptionChange.h"
#include "qtframework/QtText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <memory>
#include <optional>

namespace koyo {

COptBirth::COptBirth(COptSheet& sheet)
    : OptListPage(sheet, QStringLiteral("誕生日"), OptionChange::Birthdays,
                   {QStringLiteral("自分のほかに家族や友人の誕生日を設定します。\n"
                                   "日記を記入するとき、年齢や生後日数が表示されます。"),
                    QStringLiteral("生年月日一覧：")}),
      m_year(MakeDetailField("year", 4)), m_month(MakeDetailField("month", 2)),
      m_day(MakeDetailField("day", 2)), m_name(MakeDetailField("name")),
      m_show(new QCheckBox(QStringLiteral("日記画面に表示する(&S)"))),
      m_age(new QRadioButton(QStringLiteral("年齢"))),
      m_days(new QRadioButton(QStringLiteral("生後日数"))) {
    DetailLayout()->addLayout(MakeRow({Label("誕生日："), m_year, Label("年"), m_month, Label("月"),
                                       m_day, Label("日")}));
    DetailLayout()->addLayout(MakeRow({Label("名前："), m_name}));
    m_show->setObjectName(QStringLiteral("show"));
    m_age->setObjectName(QStringLiteral("age"));
    m_days->setObjectName(QStringLiteral("days"));
    auto* form = new QGroupBox(QStringLiteral("表示形式(&T)"));
    auto* formLayout = new QVBoxLayout(form);
    formLayout->addWidget(m_show);
    formLayout->addLayout(MakeRow({m_age, m_days}));
    ExtraLayout()->addWidget(form);
    // The casts give the list one element type, since a check box and radio buttons are different
    // classes. The clicked signal is not emitted by setChecked, so OnInitDialog can set the
    // controls without a change being recorded.
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(m_show),
                                    static_cast<QAbstractButton*>(m_age),
                                    static_cast<QAbstractButton*>(m_days)})
        connect(button, &QAbstractButton::clicked, this, &COptBirth::OnAgeClicked);
}

// The controls and the selection are set before the base class starts. StoreAge reads them all at
// once, so a selection change reported while the list is being filled would otherwise write unset
// controls over the stored settings.
void COptBirth::OnInitDialog() {
    m_show->setChecked(Data().m_bIsShow != 0);
    (Data().m_nBirthType == 0 ? m_age : m_days)->setChecked(true);
    // The age line's person comes selected; FillList keeps it.
    SetSelection(Data().m_nBirthIdx);
    OptListPage::OnInitDialog();
}

int COptBirth::RecordCount() const { return static_cast<int>(Data().m_births.size()); }

std::vector<ListPageLine> COptBirth::Lines() const {
    return listpage::RecordLines(Data().m_births);
}

// A negative selection means that no record is selected, and the fields are emptied. Any other
// value must be a valid index into m_births, as there is no range check.
void COptBirth::ShowDetails(int selection) {
    const CBirthRec* rec =
        selection < 0 ? nullptr : Data().m_births[static_cast<std::size_t>(selection)].get();
    m_year->setText(rec ? QString::number(rec->year) : QString());
    m_month->setText(rec ? QString::number(rec->month) : QString());
    m_day->setText(rec ? QString::number(rec->day) : QString());
    m_name->setText(rec ? ToQString(rec->name) : QString());
}

// The window starts with today's date. The record joins the list only after the window returned
// one, so cancelling leaves the list as it was, and false reports that.
bool COptBirth::RunAdd() {
    const DateTime today = Now();
    CBirthRec preset;
    preset.year = static_cast<std::uint16_t>(today.GetYear());
    preset.month = static_cast<std::uint8_t>(today.GetMonth());
    preset.day = static_cast<std::uint8_t>(today.GetDay());
    CBirthdayDlg dialog(this);
    const std::optional<CBirthRec> person = dialog.Run(preset);
    if (!person)
        return false;
    Data().m_births.push_back(std::make_unique<CBirthRec>(*person));
    return true;
}

bool COptBirth::RunModify(int selection) {
    // The reference points at the object owned by the list, so the assignment below replaces the
    // contents in place and the record keeps its position.
    CBirthRec& rec = *Data().m_births[static_cast<std::size_t>(selection)];
    CBirthdayDlg dialog(this);
    const std::optional<CBirthRec> person = dialog.Run(rec);
    if (!person)
        return false;
    rec = *person;
    return true;
}

// The question is built from the line's first record, so the line must hold at least one.
ListPageQuestion COptBirth::DeleteQuestion(const ListPageLine& line) const {
    return BirthDeleteQuestion(*Data().m_births[static_cast<std::size_t>(line.records.front())]);
}

void COptBirth::RemoveRecords(const std::vector<int>& records) {
    listpage::RemoveRecords(Data().m_births, records);
}

// The person selected is the age line's; only the age settings' own clicks
// make it a change to store.
void COptBirth::OnSelectionChanged() { StoreAge(); }

// Writes all three age settings together. Types are reduced to 0 and 1: a stored type of 3 is
// shown as 生後日数 by OnInitDialog and comes back from here as 1.
void COptBirth::StoreAge() {
    Data().m_bIsShow = m_show->isChecked() ? 1 : 0;
    Data().m_nBirthType = m_days->isChecked() ? 1 : 0;
    Data().m_nBirthIdx = Selection();
}

// The enabling depends on the check box just clicked, so it is refreshed last.
void COptBirth::OnAgeClicked() {
    Changed(OptionChange::Age);
    StoreAge();
    UpdateButtons();
}

// The decision needs both the number of records and the check box, so it has to be taken again
// after either changes.
void COptBirth::UpdateExtraButtons() {
    const BirthEnabling enabled = BirthControlsEnabled(RecordCount(), m_show->isChecked());
    m_show->setEnabled(enabled.show);
    m_age->setEnabled(enabled.form);
    m_days->setEnabled(enabled.form);
}

} // namespace koyo
