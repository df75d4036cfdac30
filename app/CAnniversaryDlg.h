#pragma once

#include "calendar/Calendar.h"
#include "document/DiaryDate.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace koyo {

class CAnnivFiles;
class EntryEdit;

// The window "記念日": for one month and day the user's own note (editable)
// and the encyclopedia's text (read-only). "<<" and ">>" step through the
// 366 days of the leap-year calendar, wrapping round, and store a changed
// note on leaving its day; "閉じる" stores it too, the cancel key drops only
// the day shown. However the window closes, the anniversary file is saved,
// so notes survive a program that is killed later.
class CAnniversaryDlg : public QDialog {
    Q_OBJECT

public:
    // Both edits take at most this many bytes.
    static constexpr std::size_t kLimitText = 4095;

    // keepPrevious: the first save of the run keeps the previous file (IsSaveOld).
    CAnniversaryDlg(CAnnivFiles& files, const DiaryDate& date, bool keepPrevious,
                    QWidget* parent = nullptr);

    std::uint8_t Month() const { return m_month; }
    std::uint8_t Day() const { return m_day; }
    EntryEdit* AnniversaryEdit() const { return m_editAnniversary; }
    EntryEdit* EncyclopediaEdit() const { return m_editEncyclopedia; }

    void OnNext();
    void OnPrev();
    void accept() override;
    void done(int result) override;

private:
    void Show();
    // Stores the note of the day shown when it changed; false when it could
    // not be stored (reported), and the day stays on screen.
    bool SaveShown();
    void StepTo(DaySlot slot);

    CAnnivFiles& m_files;
    bool m_keepPrevious;
    EntryEdit* m_editEncyclopedia;
    EntryEdit* m_editAnniversary;
    QLabel* m_stDay;
    QLabel* m_stMonth;
    std::uint8_t m_month;
    std::uint8_t m_day;
    DaySlot m_slot;
};

} // namespace koyo
