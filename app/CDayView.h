#pragma once

#include "features/BevelStrokes.h"
#include "framework/CommandTarget.h"
#include "store/DiaryEntry.h"

#include <QWidget>

#include <array>

class QLabel;
class QPainter;

namespace koyo {

class CDiaryEntry;
class EntryEdit;
class AcceleratorFilter;
class CKoyoDoc;
class COptionData;
class SharedResources;

// What every pane works with: the shared drawing resources, the
// application's option data and the filter that lets the accelerator keys
// through the edit controls (may be null).
struct PaneContext {
    SharedResources& resources;
    COptionData& options;
    AcceleratorFilter* editFilter = nullptr;
};

// One pane of the multi-year page: the diary entry of one year for the
// document's current month and day. It shows the year, the weekday, the
// holiday name, the weather and feeling marks (framed) and the entry text.
// The pane keeps no diary data: every update reads the document's record
// again. Past years' panes are read-only.
class CDayView : public QWidget, public CommandTarget {
    Q_OBJECT

public:
    // nIndex: which of the document's three records the pane shows (years Y,
    // Y - 1, Y - 2); nTop: the top offset of every control.
    CDayView(const PaneContext& context, int nIndex, int nTop, QWidget* parent = nullptr);

    // The document whose record the pane shows; null for none.
    void SetDocument(CKoyoDoc* document) { m_pDoc = document; }

    // The first update after a diary was created or opened.
    virtual void OnInitialUpdate();
    // Refreshes fonts (hint bits 0x0008 entry font, 0x0010 weekday language)
    // and every content from the document; hint 0 after a date change.
    virtual void OnUpdate(unsigned hint);

    // The edit of the entry text, filled from the document; the host hands
    // what the user typed there to the document.
    EntryEdit* Edit() const { return m_edit; }

    // The editing commands copy, cut, paste and undo, acting on the edit
    // while it has the keyboard focus and disabled otherwise.
    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(unsigned id, CommandState& state) override;

protected:
    // Draws the pane's frames that the dirty region reaches; derived
    // panes add theirs.
    virtual void OnDraw(QPainter& painter, const QRegion& dirty);
    // A bevelled frame n pixels thick around a rectangle of the pane.
    void Draw3dFrame(QPainter& painter, BevelStyle style, const PixelRect& r, int n) const;
    // Draw3dFrame around a child control, when the dirty region reaches the
    // frame: a child's own repaint (a label's new text or mark) repaints the
    // pane behind it too, and that leaves the frames around it alone.
    void FrameControl(QPainter& painter, const QRegion& dirty, BevelStyle style,
                      const QWidget* control, int n) const;
    // Shows mark n (0..12) of a kind in its label.
    void ShowMark(MarkKind kind, int n);
    // The document's record of this pane, or null.
    const CDiaryEntry* Record() const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    const int m_nIndex;
    const int m_nTop;
    SharedResources& m_resources;
    COptionData& m_options;
    CKoyoDoc* m_pDoc = nullptr;

    QLabel* m_stYear;
    QLabel* m_stWeek;
    QLabel* m_stHoliday;
    QLabel* m_stEra;
    QLabel* m_stWeather;
    QLabel* m_stFeeling;
    EntryEdit* m_edit;

private:
    void CreateControls(AcceleratorFilter* editFilter);
    void ApplyEntryFont();
    void ApplyWeekFont();
    void ShowRecord(const CDiaryEntry& rec);
    void ShowEra(const CDiaryEntry& rec);
    void ApplyLabelColours(const CDiaryEntry& rec);
    void OnEntryChange();
    bool EditHasFocus() const;
    bool IsEditCommandEnabled(unsigned id) const;

    // The weather and feeling marks the labels show; -1 before the first.
    std::array<int, 2> m_shownMarks{-1, -1};
};

} // namespace koyo
