#pragma once

#include "framework/CommandTarget.h"

#include <QMainWindow>
#include <QRect>

#include <array>
#include <functional>
#include <optional>

class QLabel;
class QMenuBar;
class QToolBar;

namespace koyo {

class CTickerBar;
class RowSplitter;
class SettingsStore;
struct FramePlacement;

// The main window: menu bar, toolbar, status bar and three rows of panes, one
// per year (the current year on top, then one and two years before). It
// shows one, two or three years, and keeps its placement, bars and row
// heights in the settings store from one run to the next.
class CMainFrame : public QMainWindow, public CommandTarget {
    Q_OBJECT

public:
    // Makes the pane of a row. nIndex: how many years before the document's
    // current year it shows (0, 1, 2); nTop: the top offset of its controls
    // (28 in row 0, else 0). The frame owns the pane. The frame puts the
    // keyboard focus on the row-0 pane at the first show; a pane whose edit
    // should have it makes the edit its focus proxy.
    using PaneFactory = std::function<QWidget*(int nIndex, int nTop)>;

    // Without a factory each row gets a plain placeholder pane.
    explicit CMainFrame(SettingsStore& settings, const PaneFactory& makePane = {},
                        QWidget* parent = nullptr);

    // Takes the menu bar and the toolbar (either may be null); call once,
    // before the first show. The toolbar stays at the top.
    void SetBars(QMenuBar* menuBar, QToolBar* toolBar);
    // Shows "<title> - 百葉記" as the window title.
    void SetDocumentTitle(const QString& title);
    // Asked on close after the placement is stored (the save question);
    // false keeps the frame open.
    void SetCanClose(std::function<bool()> canClose);
    // Runs task once, as soon as the window has first been painted: for work
    // that the window's first appearance need not wait for.
    void SetAfterFirstPaint(std::function<void()> task) { m_afterFirstPaint = std::move(task); }

    // The ticker on the status bar; started once at the end of start-up.
    CTickerBar* Ticker() const { return m_wndStatusBar; }
    // An edited anniversary note of (month, day) was stored: the ticker
    // builds its items again when it shows that day's note.
    void OnAnniversaryChanged(int month, int day);

    QWidget* Pane(int row) const;
    // 0: the stretching pane with the idle text, 1 and 2: the indicator panes.
    QLabel* StatusPane(int index) const;
    RowSplitter* Splitter() const { return m_wndSplitter; }
    int Years() const { return m_nYears; }

    // The year commands 32795, 32796, 32797 and the bar toggles 59392, 59393.
    bool OnCommand(unsigned id) override;
    bool OnUpdateCommand(unsigned id, CommandState& state) override;

    // The first show restores the stored placement, or lays the frame out for
    // a first start, before the window appears.
    void setVisible(bool visible) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateStatusBar();
    void OnCreateClient(const PaneFactory& makePane);
    void OnFirstShow();
    void ApplyPlacement(const FramePlacement& placement);
    void SetDefaultLayout();
    FramePlacement CurrentPlacement() const;
    void ShowYears(int years);
    void ActivatePane(int step);
    void LayoutNow();
    // The placement and the default layout give the outer rectangle, with
    // the window system's frame.
    QMargins FrameMargins() const;
    void SetOuterGeometry(const QRect& outer);
    void FitPendingOuter();
    bool IsNormal() const;

    QWidget* m_pTodayView = nullptr;
    QWidget* m_pYearView1 = nullptr;
    QWidget* m_pYearView2 = nullptr;
    RowSplitter* m_wndSplitter = nullptr;
    bool m_bFirstShow = true;
    int m_nYears = 3;
    CTickerBar* m_wndStatusBar = nullptr;
    QToolBar* m_wndToolBar = nullptr;
    std::array<QLabel*, 3> m_statusPanes{};
    // An outer rectangle set before the window system framed the window.
    std::optional<QRect> m_pendingOuter;

    SettingsStore& m_settings;
    std::function<bool()> m_canClose;
    std::function<void()> m_afterFirstPaint;
};

} // namespace koyo
