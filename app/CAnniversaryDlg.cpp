/*
 * Shows the texts of one calendar day and steps to its neighbours. m_slot is the day's position in
 * the calendar, while m_month and m_day name the same day for the file calls; the constructor and
 * StepTo keep the three in step, and Show fills the window from them. A step or a close through
 * accept() first runs SaveShown, and a failure there cancels the move. However the dialog ends,
 * done() then has the anniversary file saved.
 */
#include "app/CAnniversaryDlg.h"

#include "app/EntryEdit.h"
#include "store/CAnnivFiles.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace koyo {
namespace {

// Slots count from 0, so the number of slots is one more than the last: 366 days end at slot 365.
constexpr DaySlot kSlots = kLastSlot + 1;

QLabel* DateLabel(QHBoxLayout* row, const char* unit) {
    auto* number = new QLabel;
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for three digits keeps the row from shifting when a number grows from 9 to 10.
    number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("000")));
    row->addWidget(number);
    row->addWidget(new QLabel(QString::fromUtf8(unit)));
    return number;
}

QPushButton* Button(const QString& text, const char* name) {
    auto* button = new QPushButton(text);
    button->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default unless told otherwise; a focused "<<" or ">>"
    // would then take the Return key from the close button.
    button->setAutoDefault(false);
    return button;
}

} // namespace

CAnniversaryDlg::CAnniversaryDlg(CAnnivFiles& files, const DiaryDate& date, bool keepPrevious,
                                 QWidget* parent)
    : QDialog(parent), m_files(files), m_keepPrevious(keepPrevious), m_month(date.month),
      m_day(date.day), m_slot(GetDaySlot(date.month, date.day)) {
    setWindowTitle(QStringLiteral("記念日"));

    auto* dateFrame = new QFrame;
    dateFrame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    auto* dateRow = new QHBoxLayout(dateFrame);
    m_stMonth = DateLabel(dateRow, "月");
    m_stDay = DateLabel(dateRow, "日");
    m_stMonth->setObjectName(QStringLiteral("month"));
    m_stDay->setObjectName(QStringLiteral("day"));

    QPushButton* prev = Button(QStringLiteral("<<"), "prev");
    QPushButton* next = Button(QStringLiteral(">>"), "next");
    QPushButton* close = Button(QStringLiteral("閉じる"), "close");
    close->setDefault(true);
    connect(prev, &QPushButton::clicked, this, &CAnniversaryDlg::OnPrev);
    connect(next, &QPushButton::clicked, this, &CAnniversaryDlg::OnNext);
    connect(close, &QPushButton::clicked, this, &CAnniversaryDlg::accept);
    auto* top = new QHBoxLayout;
    top->addWidget(prev);
    top->addWidget(dateFrame);
    top->addWidget(next);
    top->addStretch();
    top->addWidget(close);

    m_editEncyclopedia = new EntryEdit;
    m_editEncyclopedia->SetWritable(false);
    m_editAnniversary = new EntryEdit;
    // Without an anniversary file nothing typed could be kept.
    m_editAnniversary->SetWritable(m_files.HasAnniversaries());
    for (EntryEdit* edit : {m_editEncyclopedia, m_editAnniversary}) {
        edit->SetLimitText(kLimitText);
        // Tab goes on to the buttons, as in any dialog; Return starts a new line.
        edit->setTabChangesFocus(true);
        edit->setMinimumSize(420, 120);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(new QLabel(QStringLiteral("今日はどんな日   (こちらは編集できません)")));
    layout->addWidget(m_editEncyclopedia);
    layout->addWidget(new QLabel(QStringLiteral("記念日/年中行事  (書きとめておきましょう)")));
    layout->addWidget(m_editAnniversary);
    // Writes to both labels and both edits, so it can run only after all four exist.
    Show();
    m_editAnniversary->setFocus();
}

// A text that is absent leaves its edit as it was; only a present one, even if empty, replaces
// what the previous day showed.
void CAnniversaryDlg::Show() {
    m_stMonth->setText(QString::number(m_month));
    m_stDay->setText(QString::number(m_day));
    const CAnnivFiles::DayTexts texts = m_files.ShowDayTexts(m_month, m_day);
    if (texts.anniversary)
        m_editAnniversary->SetWindowText(*texts.anniversary);
    if (texts.encyclopedia)
        m_editEncyclopedia->SetWindowText(*texts.encyclopedia);
}

// Stores under m_month and m_day, so it has to run while they still name the day on screen.
bool CAnniversaryDlg::SaveShown() {
    return m_files.SaveAnniversaryText(m_editAnniversary->GetWindowText(),
                                       m_editAnniversary->IsModifiedSinceLoad(), m_month, m_day);
}

// The order matters: the note is stored first, then the date moves, then the new texts are loaded.
// Changing the date earlier would file the note under the wrong day, and loading earlier would
// overwrite it.
void CAnniversaryDlg::StepTo(DaySlot slot) {
    if (!SaveShown())
        return;
    m_slot = slot;
    GetMonthDay(m_slot, m_month, m_day);
    Show();
}

// The remainder wraps the last day to the first: (365 + 1) % 366 = 0.
void CAnniversaryDlg::OnNext() { StepTo(static_cast<DaySlot>((m_slot + 1) % kSlots)); }

// Adding kSlots before subtracting keeps the value from going below zero: slot 0 gives (0 + 366 -
// 1) % 366 = 365.
void CAnniversaryDlg::OnPrev() { StepTo(static_cast<DaySlot>((m_slot + kSlots - 1) % kSlots)); }

void CAnniversaryDlg::accept() {
    if (SaveShown())
        QDialog::accept();
}

// QDialog's accept() and reject() both end here, so one call covers every way of closing. After a
// cancel SaveShown has not run, so the edit on screen is left out while notes stored during
// earlier steps are still saved.
void CAnniversaryDlg::done(int result) {
    QDialog::done(result);
    m_files.SaveAnniversaries(m_keepPrevious);
}

} // namespace koyo
