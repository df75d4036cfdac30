/*
 * Builds the diary list window and keeps its widgets in step with m_state, which holds the kind,
 * year, day and search. A handler changes the state first and then redraws from it: ShowAll does
 * the kind, key, count and years and goes on to ShowDays, which refills the days and goes on to
 * ShowDay for the month, date and preview. The lists are refilled with their signals blocked, so a
 * redraw does not come back as a selection. Start must run before the window is shown, as Ask
 * does, because the constructor leaves the lists empty.
 */
#include "app/CEntryListDlg.h"

#include "app/CSearchKeyDlg.h"
#include "calendar/Calendar.h"
#include "qtframework/QtText.h"
#include "text/Cp932.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QVBoxLayout>

namespace koyo {
namespace {

QLineEdit* ReadOnlyField(Qt::Alignment alignment) {
    auto* field = new QLineEdit;
    field->setReadOnly(true);
    field->setAlignment(alignment);
    field->setFocusPolicy(Qt::ClickFocus);
    return field;
}

} // namespace

CEntryListDlg::CEntryListDlg(CDiaryFile& store, bool search, const DiaryDate& current,
                             QWidget* parent)
    : QDialog(parent),
      m_state(store, search ? ListKind::SearchResults : ListKind::AllDays, current.year,
              GetDaySlot(current.month, current.day)),
      m_askKey(&CSearchKeyDlg::Ask) {
    setWindowTitle(QStringLiteral("百葉記 一覧表"));
    m_listYears = new QListWidget;
    m_listYears->setObjectName(QStringLiteral("years"));
    m_listYears->setFixedWidth(m_listYears->fontMetrics().horizontalAdvance(QStringLiteral("000000000")));
    m_listDays = new QListWidget;
    m_listDays->setObjectName(QStringLiteral("days"));
    m_listDays->setMinimumWidth(m_listDays->fontMetrics().horizontalAdvance(QString(48, u'0')));
    m_editPreview = new QPlainTextEdit;
    m_editPreview->setObjectName(QStringLiteral("preview"));
    m_editPreview->setReadOnly(true);
    m_editPreview->setMinimumHeight(m_editPreview->fontMetrics().lineSpacing() * 8);
    // The hit stays marked while the focus is in the lists.
    QPalette palette = m_editPreview->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    m_editPreview->setPalette(palette);
    // currentRowChanged fires for the keyboard as well as the mouse, but also when code moves the
    // row, which is why the Show methods block it.
    connect(m_listYears, &QListWidget::currentRowChanged, this, &CEntryListDlg::OnYearChanged);
    connect(m_listDays, &QListWidget::currentRowChanged, this, &CEntryListDlg::OnDayChanged);
    // The call lands in the accept below, which may refuse to close when the state has no date to
    // give.
    connect(m_listDays, &QListWidget::itemDoubleClicked, this, &CEntryListDlg::accept);

    auto* left = new QVBoxLayout;
    left->addLayout(MakeKindBox());
    left->addWidget(m_listYears, 1);
    auto* middle = new QVBoxLayout;
    middle->addLayout(MakeMonthBox());
    middle->addWidget(m_listDays, 1);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(middle, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 3);
    layout->addWidget(m_editPreview, 2);
    layout->addLayout(MakeFooter());
    resize(720, 620);
}

// The order of the names must match the values of ListKind, since the index is cast to it here and
// compared with it in ShowAll. The box gets its parent when the returned layout is added to the
// window's.
QLayout* CEntryListDlg::MakeKindBox() {
    const char* names[] = {"全書きだし", "記入日のみ", "検索結果"};
    auto* box = new QGroupBox(QStringLiteral("一覧内容"));
    auto* layout = new QVBoxLayout(box);
    for (int kind = 0; kind < 3; ++kind) {
        m_radioKind[kind] = new QRadioButton(FromUtf8(names[kind]));
        layout->addWidget(m_radioKind[kind]);
        // clicked comes from the user and not from setChecked, so ShowAll can set the buttons
        // without calling OnKindClicked.
        connect(m_radioKind[kind], &QRadioButton::clicked, this,
                [this, kind] { OnKindClicked(static_cast<ListKind>(kind)); });
    }
    auto* outer = new QVBoxLayout;
    outer->addWidget(box);
    return outer;
}

QLayout* CEntryListDlg::MakeMonthBox() {
    auto* box = new QGroupBox(QStringLiteral("月"));
    auto* grid = new QGridLayout(box);
    auto* group = new QButtonGroup(box);
    for (int month = 1; month <= 12; ++month) {
        QRadioButton* radio = new QRadioButton(QString::number(month));
        m_radioMonth[month - 1] = radio;
        group->addButton(radio, month);
        // Two rows of six: month 8 goes to row 7 / 6 = 1, column 7 % 6 = 1, right below month 2.
        grid->addWidget(radio, (month - 1) / 6, (month - 1) % 6);
        connect(radio, &QRadioButton::clicked, this, [this, month] { OnMonthClicked(month); });
    }
    auto* outer = new QVBoxLayout;
    outer->addWidget(box);
    return outer;
}

QLayout* CEntryListDlg::MakeFooter() {
    m_editDate = ReadOnlyField(Qt::AlignCenter);
    m_editDate->setObjectName(QStringLiteral("date"));
    m_editKey = ReadOnlyField(Qt::AlignLeft);
    m_editCount = ReadOnlyField(Qt::AlignRight);
    m_editCount->setFixedWidth(m_editCount->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    auto* search = new QPushButton(QStringLiteral("検索..."));
    m_btnShowDay = new QPushButton(QStringLiteral("選択日表示"));
    auto* close = new QPushButton(QStringLiteral("閉じる"));
    m_btnShowDay->setObjectName(QStringLiteral("showDay"));
    search->setObjectName(QStringLiteral("search"));
    connect(search, &QPushButton::clicked, this, &CEntryListDlg::RunSearch);
    connect(m_btnShowDay, &QPushButton::clicked, this, &CEntryListDlg::accept);
    connect(close, &QPushButton::clicked, this, &CEntryListDlg::reject);

    auto* footer = new QHBoxLayout;
    footer->addWidget(m_editDate, 2);
    footer->addWidget(new QLabel(QStringLiteral("検索：")));
    footer->addWidget(m_editKey, 2);
    footer->addWidget(m_editCount);
    footer->addWidget(new QLabel(QStringLiteral("件")));
    footer->addSpacing(12);
    footer->addWidget(search);
    footer->addWidget(m_btnShowDay);
    footer->addWidget(close);
    return footer;
}

// The dialog lives on the stack for the length of the call. A cancelled first search ends it
// before exec, so the caller gets nullopt without the window appearing.
std::optional<DiaryDate> CEntryListDlg::Ask(QWidget* parent, CDiaryFile& store, bool search,
                                            const DiaryDate& current) {
    CEntryListDlg dialog(store, search, current, parent);
    if (!dialog.Start() || dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Result();
}

bool CEntryListDlg::Start() {
    m_state.Open();
    // RunSearch reports nothing itself, so HasSearched tells whether a key was given.
    if (m_state.Kind() == ListKind::SearchResults) {
        RunSearch();
        if (!m_state.HasSearched())
            return false;
    }
    // A search has already drawn everything through RunSearch; for the other kinds this is the
    // first fill.
    ShowAll();
    return true;
}

// Serves both the first search from Start and the button in the footer. The asker is offered the
// state's preset year and the fold choice of the last query.
void CEntryListDlg::RunSearch() {
    const std::optional<SearchQuery> query =
        m_askKey(this, m_state.SearchPresetYear(), m_state.LastQuery().fold);
    if (!query) {
        // The state decides whether giving up the key also closes the window; otherwise the lists
        // stay as they were.
        if (m_state.CancelledSearchCloses())
            reject();
        return;
    }
    m_state.ApplySearch(*query);
    ShowAll();
}

void CEntryListDlg::accept() {
    // Without a chosen date m_result stays empty and the window stays open, so an accepted dialog
    // always has a date for Ask to return.
    m_result = m_state.ChosenDate();
    if (m_result)
        QDialog::accept();
}

void CEntryListDlg::OnKindClicked(ListKind kind) {
    m_state.SetKind(kind);
    ShowAll();
}

void CEntryListDlg::OnYearChanged() {
    const int row = m_listYears->currentRow();
    // The row is -1 when the list has no current item, and it must not be used as an index then.
    if (row < 0 || row >= static_cast<int>(m_state.YearLines().size()))
        return;
    m_state.SelectYear(m_state.YearLines()[row]);
    ShowDays();
}

// The lists stay as they are here; refilling them would take away the row the user has just moved
// to.
void CEntryListDlg::OnDayChanged() {
    m_state.SelectDayLine(m_listDays->currentRow());
    ShowDay();
}

void CEntryListDlg::OnMonthClicked(int month) {
    const std::optional<int> line = m_state.ClickMonth(month);
    if (!line)
        return;
    // ShowDay reads the state, not the list, so this path relies on ClickMonth having selected the
    // line. The blocker keeps the row change from going through OnDayChanged as well.
    const QSignalBlocker blocker(m_listDays);
    m_listDays->setCurrentRow(*line);
    m_listDays->scrollToItem(m_listDays->item(*line), QAbstractItemView::PositionAtTop);
    ShowDay();
}

void CEntryListDlg::ShowAll() {
    // Qt keeps one button of the group checked, so unchecking the old one may have no effect until
    // the new one is checked. The loop ends with the right button in either order.
    for (int kind = 0; kind < 3; ++kind)
        m_radioKind[kind]->setChecked(static_cast<int>(m_state.Kind()) == kind);
    m_radioKind[2]->setEnabled(m_state.SearchResultsEnabled());
    m_editKey->setText(ToQString(m_state.KeyText()));
    m_editCount->setText(ToQString(m_state.CountText()));
    // clear and setCurrentRow would otherwise call OnYearChanged in the middle of the refill;
    // ShowDays is called once at the end instead.
    const QSignalBlocker blocker(m_listYears);
    m_listYears->clear();
    for (std::uint16_t year : m_state.YearLines())
        m_listYears->addItem(QString::number(year));
    m_listYears->setCurrentRow(m_state.SelectedYearLine());
    ShowDays();
}

void CEntryListDlg::ShowDays() {
    const QSignalBlocker blocker(m_listDays);
    m_listDays->clear();
    for (const DayLine& line : m_state.DayLines())
        m_listDays->addItem(ToQString(line.text));
    m_listDays->setCurrentRow(m_state.SelectedDayLine());
    // There is no current item when the list is empty or the state has no day selected.
    if (QListWidgetItem* item = m_listDays->currentItem())
        m_listDays->scrollToItem(item);
    ShowDay();
}

void CEntryListDlg::ShowDay() {
    // MonthIndex counts from 0, so January is 0, and it must stay within 0 to 11.
    m_radioMonth[m_state.MonthIndex()]->setChecked(true);
    m_editDate->setText(ToQString(m_state.DateText()));
    // Setting the text also drops the old selection and puts the cursor at the start, so a day
    // without a hit shows nothing marked.
    m_editPreview->setPlainText(ToQString(m_state.PreviewText()));
    if (const auto hit = m_state.PreviewHit()) {
        // The hit is given for the CP932 text, where a kanji takes two bytes, but the widget
        // counts characters. Two kanji before the hit are four bytes there and two positions here.
        const ShownRange shown = Cp932ShownRange(m_state.PreviewText(), hit->first, hit->second);
        QTextCursor cursor = m_editPreview->textCursor();
        // The first call sets the anchor, and the second moves the cursor away from it, which
        // makes the selection.
        cursor.setPosition(static_cast<int>(shown.from));
        cursor.setPosition(static_cast<int>(shown.to), QTextCursor::KeepAnchor);
        m_editPreview->setTextCursor(cursor);
        m_editPreview->ensureCursorVisible();
    }
    m_btnShowDay->setEnabled(m_state.ShowDayEnabled());
}

} // namespace koyo
