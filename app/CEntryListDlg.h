#pragma once

#include "document/DiaryDate.h"
#include "features/EntryListState.h"

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace koyo {

class CDiaryFile;

// The window "百葉記 一覧表": the years and days of the diary with the first
// line of each day, every date, the written days or the days a search found,
// and the chosen day's text with the word found selected. "選択日表示" or a
// double click on a day closes it with that date. The rules live in
// EntryListState; this shows its state and hands it the clicks.
class CEntryListDlg : public QDialog {
    Q_OBJECT

public:
    // Asks for a search key starting at a year and with the fold box as given.
    using KeyAsker = std::function<std::optional<SearchQuery>(QWidget*, int year, bool fold)>;

    // search: opened by the search command, which asks for a key first.
    CEntryListDlg(CDiaryFile& store, bool search, const DiaryDate& current,
                  QWidget* parent = nullptr);

    // Runs the window modally; the date chosen, or nullopt when it was closed.
    static std::optional<DiaryDate> Ask(QWidget* parent, CDiaryFile& store, bool search,
                                        const DiaryDate& current);

    // Reads the diary and, when opened for a search, asks for the key; false
    // when that was cancelled and the window is not to be shown.
    bool Start();
    // "検索...": asks for a key and shows what was found.
    void RunSearch();
    // Replaces the search key window (tests).
    void SetKeyAsker(KeyAsker asker) { m_askKey = std::move(asker); }

    const EntryListState& State() const { return m_state; }
    std::optional<DiaryDate> Result() const { return m_result; }

    void accept() override;

private:
    QLayout* MakeKindBox();
    QLayout* MakeMonthBox();
    QLayout* MakeFooter();
    void ShowAll();
    void ShowDays();
    void ShowDay();
    void OnKindClicked(ListKind kind);
    void OnYearChanged();
    void OnDayChanged();
    void OnMonthClicked(int month);

    EntryListState m_state;
    KeyAsker m_askKey;
    std::optional<DiaryDate> m_result;
    std::array<QRadioButton*, 3> m_radioKind{};
    std::array<QRadioButton*, 12> m_radioMonth{};
    QListWidget* m_listYears;
    QListWidget* m_listDays;
    QPlainTextEdit* m_editPreview;
    QLineEdit* m_editDate;
    QLineEdit* m_editKey;
    QLineEdit* m_editCount;
    QPushButton* m_btnShowDay;
};

} // namespace koyo
