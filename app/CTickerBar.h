#pragma once

#include "document/DiaryDate.h"
#include "features/TickerState.h"

#include <QCursor>
#include <QStatusBar>
#include <QTimer>

#include <array>
#include <functional>

class QLabel;

namespace koyo {

class CAnnivFiles;
class COptionData;
class CTickerLine;

// The main window's status bar with the ticker: a strip over the first pane
// scrolls coming birthdays, the user's anniversary note and the
// encyclopedia's text for today or tomorrow; pane 1 names that day and
// cycles it on a click, pane 2 names the item running. The strip gives way
// to menu prompts and comes back where it stopped. Its timer runs only while
// the strip can be seen and has something to move.
class CTickerBar : public QStatusBar {
    Q_OBJECT

public:
    // What the ticker reads: the settings (and saves the target day in),
    // the day texts (nullptr: none) and the document's current date.
    struct Context {
        COptionData& options;
        CAnnivFiles* files;
        std::function<DiaryDate()> currentDate;
        QCursor handCursor;
    };

    explicit CTickerBar(QWidget* parent = nullptr);
    ~CTickerBar() override;

    // The three panes, already added to the bar: the stretching one the
    // strip covers, the target day and the item label.
    void SetPanes(const std::array<QLabel*, 3>& panes);

    // Creates the strip and starts following the settings; once, at the end
    // of start-up. Before it every operation below does nothing.
    void CreateTickerLine(Context context);
    // Follows the target-day setting (Type).
    void ApplyMode();
    // Builds the items anew for the document's current date.
    void Rebuild();
    // Another status text hides the strip; the idle text brings it back.
    void Suspend();
    void Resume();
    bool IsShowingDate(int month, int day) const { return m_state.IsShowingDate(month, day); }
    // Rebuilds when the edited note of (month, day) is one the ticker shows.
    void OnAnniversaryChanged(int month, int day);

    const TickerState& State() const { return m_state; }
    // The text of the item now scrolling, as the strip draws it.
    const QString& ShownText() const;
    CTickerLine* Line() const { return m_line; }
    bool IsTimerRunning() const { return m_timer.isActive(); }
    // One step of the scroll, as the timer makes it.
    void OnTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TickerState::Sources Sources() const;
    void OnPaneClick();
    void PlaceLine();
    void CacheTexts();
    // Shows the strip, labels the panes and runs the timer as the state says.
    void Sync();
    bool CanBeSeen() const;

    TickerState m_state;
    std::optional<Context> m_context;
    std::array<QLabel*, 3> m_panes{};
    CTickerLine* m_line = nullptr;
    QTimer m_timer;
    std::array<QString, 3> m_texts;
};

} // namespace koyo
