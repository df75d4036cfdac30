#pragma once

#include "app/CDayView.h"

#include <QString>

#include <functional>

namespace koyo {

class CHoverButton;
class CIconPickerDlg;
class CTimeRec;
class CWordRec;

// The top pane of the multi-year page: the current year's entry, the only
// one the user writes. Above what every pane shows, a 28-pixel strip holds
// the options button, the month and day in large digits on teal, the age
// line (how old a chosen person is on the shown date) with its buttons for
// the next person and the age form. The weather and feeling marks are picked
// by clicking them; the insert keys put time stamps and short sentences at
// the caret.
class CTodayView : public CDayView {
    Q_OBJECT

public:
    // Opens the options sheet at a page (0 to 6).
    using OpenOptionsFn = std::function<void(int page)>;
    // Shows the day-icon picker, already placed beside the clicked mark, and
    // gives its result (n * 256 for mark n, 0 for no mark, 2 cancelled).
    using PickerRunner = std::function<int(CIconPickerDlg& picker)>;
    // Shows the choice list of a kind (features/ChoiceList.h) and gives its result.
    using ChoiceRunner = std::function<int(int kind)>;

    CTodayView(const PaneContext& context, OpenOptionsFn openOptions, QWidget* parent = nullptr);
    ~CTodayView() override;

    // The date in the strip and the age line, then everything a pane shows.
    // Hint bits 0x0100 (age settings) and 0x0400 (birthday list) show or
    // hide the age line.
    void OnUpdate(unsigned hint) override;

    // Shows the person at BirthIdx and their age on the shown date; an index
    // that names no person leaves both texts as they are.
    void UpdateAgeLine(unsigned hint);

    // Put the stamp's text for now, or the sentence, in place of the
    // selection as one undoable step. Only while the edit holds the focus of
    // its window (also while a popup of the pane is open) and the day can be
    // written; a text that would pass the entry's byte limit, or an empty
    // sentence, is refused with a beep. A stamp with an empty text deletes
    // the selection. True when replaced.
    bool InsertStamp(const CTimeRec& record);
    bool InsertWord(const CWordRec& record);

    // Replace how the picker and the choice list are shown (modal by
    // default), so that a test can answer them without blocking.
    void SetPickerRunner(PickerRunner runner) { m_runPicker = std::move(runner); }
    void SetChoiceRunner(ChoiceRunner runner) { m_runChoice = std::move(runner); }

    // The commands of the strip and the insert keys, then the editing
    // commands of every pane.
    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(unsigned id, CommandState& state) override;

protected:
    void OnDraw(QPainter& painter, const QRegion& dirty) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    CHoverButton* m_btnOptions;
    QLabel* m_stMonth;
    QLabel* m_stDay;
    QLabel* m_stMonthUnit;
    QLabel* m_stDayUnit;
    QLabel* m_stAgeName;
    QLabel* m_stAge;
    CHoverButton* m_btnNextPerson;
    CHoverButton* m_btnAgeMode;

private:
    void CreateStripControls();
    CHoverButton* MakeButton(unsigned id, const QString& normal, const QString& pressed,
                             const QRect& rect);
    bool IsAgeLineWanted() const;
    void ShowAgeLine(bool show);
    bool CanWrite() const;
    bool IsEditFocused() const;
    bool CanInsert() const;

    // Picks the mark of a kind for the day.
    void PickMark(MarkKind kind);
    bool InsertText(const std::string& cp932);
    void OnStampKey(unsigned id);
    void OnWordKey(unsigned id);
    // Runs the choice list of a kind over a list of that many records: the
    // index of the record chosen, or -1. "追加/編集..." opens the options
    // sheet at the kind's page.
    int Choose(int kind, std::size_t records);
    void OnInsertStamp();
    void OnInsertWord();
    void OnChoosePerson();
    void OnNextPerson();
    void OnAgeMode();
    void OnAgeSettingsChanged();

    OpenOptionsFn m_openOptions;
    PickerRunner m_runPicker;
    ChoiceRunner m_runChoice;
};

} // namespace koyo
