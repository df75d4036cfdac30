#include "app/CMainFrame.h"

#include <QApplication>

#include "app/CTickerBar.h"
#include "app/RowSplitter.h"
#include "features/FramePlacement.h"
#include "features/RowLayout.h"
#include "document/DiaryCommands.h"
#include "document/DiaryTemplate.h"
#include "store/DiaryStrings.h"
#include "qtframework/QtGeometry.h"
#include "qtframework/QtText.h"
#include "framework/StringTable.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <QStatusBar>
#include <QToolBar>

#include <utility>

namespace koyo {

namespace {

constexpr int kTodayTop = 28; // the today pane's strip above its controls
// The rows as the frame first creates them, before any placement applies.
constexpr RowHeights kInitialRows{163, 102, 102};

QString Text(unsigned id) { return FromUtf8(LoadString(id)); }

QWidget* MakePlaceholderPane(int nIndex, int) {
    auto* pane = new QLabel(QString::number(nIndex));
    pane->setAlignment(Qt::AlignCenter);
    return pane;
}

// An indicator pane as wide as the longest text it is meant to show.
QLabel* MakeIndicatorPane(unsigned sizingTextId, int frameStyle) {
    auto* pane = new QLabel;
    pane->setFrameStyle(frameStyle);
    pane->setAlignment(Qt::AlignCenter);
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(Text(sizingTextId)) +
                          2 * pane->frameWidth() + pane->fontMetrics().averageCharWidth());
    return pane;
}

bool IsShown(const QWidget* bar) { return bar != nullptr && !bar->isHidden(); }

void Toggle(QWidget* bar) { bar->setVisible(bar->isHidden()); }

// A stored outer rectangle moved and cut so that the whole frame lies on the
// free area of the screen it is mostly on (the primary screen when it is on
// none), so the window can always be reached.
QRect KeptOnScreen(const PixelRect& stored) {
    const QRect rect = ToQRect(stored);
    const QScreen* best = QGuiApplication::primaryScreen();
    int bestArea = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect common = screen->availableGeometry().intersected(rect);
        if (common.width() * common.height() > bestArea) {
            bestArea = common.width() * common.height();
            best = screen;
        }
    }
    return ToQRect(stored.KeptInside(ToPixelRect(best->availableGeometry())));
}

} // namespace

CMainFrame::CMainFrame(SettingsStore& settings, const PaneFactory& makePane,
                       QWidget* parent)
    : QMainWindow(parent), m_settings(settings) {
    CreateStatusBar();
    OnCreateClient(makePane ? makePane : PaneFactory(MakePlaceholderPane));
}

void CMainFrame::CreateStatusBar() {
    m_wndStatusBar = new CTickerBar(this);
    m_statusPanes[0] = new QLabel(Text(ids::IdleMessage));
    // Pane 1 becomes a button (the ticker's day), so it stands out.
    m_statusPanes[1] = MakeIndicatorPane(ids::Today, QFrame::Panel | QFrame::Raised);
    m_statusPanes[2] = MakeIndicatorPane(ids::Birthday, QFrame::NoFrame);
    // Messages cover pane 0 only; panes 1 and 2 stay visible.
    m_wndStatusBar->addWidget(m_statusPanes[0], 1);
    m_wndStatusBar->addPermanentWidget(m_statusPanes[1]);
    m_wndStatusBar->addPermanentWidget(m_statusPanes[2]);
    m_wndStatusBar->SetPanes(m_statusPanes);
    setStatusBar(m_wndStatusBar);

    // A menu prompt takes pane 0 from the ticker until the idle text is back.
    const QString idle = Text(ids::IdleMessage);
    connect(m_wndStatusBar, &QStatusBar::messageChanged, this, [this, idle](const QString& text) {
        const bool isIdle = text.isEmpty() || text == idle;
        if (isIdle)
            m_wndStatusBar->Resume();
        else
            m_wndStatusBar->Suspend();
    });
}

void CMainFrame::OnCreateClient(const PaneFactory& makePane) {
    m_wndSplitter = new RowSplitter(this);
    m_pTodayView = makePane(0, kTodayTop);
    m_pYearView1 = makePane(1, 0);
    m_pYearView2 = makePane(2, 0);
    for (QWidget* pane : {m_pTodayView, m_pYearView1, m_pYearView2})
        m_wndSplitter->AddRow(pane);
    m_wndSplitter->SetIdealHeights(kInitialRows);
    setCentralWidget(m_wndSplitter);
}

void CMainFrame::SetBars(QMenuBar* menuBar, QToolBar* toolBar) {
    if (menuBar != nullptr)
        setMenuBar(menuBar);
    if (toolBar != nullptr) {
        toolBar->setMovable(false);
        toolBar->setFloatable(false);
        addToolBar(Qt::TopToolBarArea, toolBar);
        m_wndToolBar = toolBar;
    }
}

void CMainFrame::SetDocumentTitle(const QString& title) {
    setWindowTitle(title + QStringLiteral(" - ") + FromUtf8(kDiaryTemplate.windowTitle));
}

void CMainFrame::SetCanClose(std::function<bool()> canClose) { m_canClose = std::move(canClose); }


QWidget* CMainFrame::Pane(int row) const {
    switch (row) {
    case 0:
        return m_pTodayView;
    case 1:
        return m_pYearView1;
    case 2:
        return m_pYearView2;
    default:
        return nullptr;
    }
}

void CMainFrame::OnAnniversaryChanged(int month, int day) {
    m_wndStatusBar->OnAnniversaryChanged(month, day);
}

QLabel* CMainFrame::StatusPane(int index) const {
    return index >= 0 && index < 3 ? m_statusPanes[static_cast<std::size_t>(index)] : nullptr;
}

bool CMainFrame::OnCommand(unsigned id) {
    switch (id) {
    case cmd::OneYear:
        ShowYears(1);
        return true;
    case cmd::TwoYears:
        ShowYears(2);
        return true;
    case cmd::ThreeYears:
        ShowYears(3);
        return true;
    case cmd::ViewToolbar:
        if (m_wndToolBar == nullptr)
            return false;
        Toggle(m_wndToolBar);
        return true;
    case cmd::ViewStatusBar:
        Toggle(m_wndStatusBar);
        return true;
    case cmd::NextPane:
    case cmd::PrevPane:
        ActivatePane(id == cmd::NextPane ? 1 : -1);
        return true;
    default:
        return false;
    }
}

// Gives the keyboard focus to the next (step 1) or previous (-1) row that is
// shown, wrapping round; rows collapsed to nothing are passed over.
void CMainFrame::ActivatePane(int step) {
    const QList<int> heights = m_wndSplitter->sizes();
    int current = 0;
    for (int row = 0; row < 3; ++row)
        if (Pane(row)->isAncestorOf(QApplication::focusWidget()) || Pane(row)->hasFocus())
            current = row;
    for (int k = 1; k <= 3; ++k) {
        const int row = ((current + step * k) % 3 + 3) % 3;
        if (heights.value(row) > 0) {
            Pane(row)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

bool CMainFrame::OnUpdateCommand(unsigned id, CommandState& state) {
    switch (id) {
    case cmd::OneYear:
    case cmd::TwoYears:
    case cmd::ThreeYears: {
        const int years = id == cmd::OneYear ? 1 : id == cmd::TwoYears ? 2 : 3;
        state.enabled = true;
        state.checked = m_nYears == years;
        return true;
    }
    case cmd::ViewToolbar:
        if (m_wndToolBar == nullptr)
            return false;
        state.enabled = true;
        state.checked = IsShown(m_wndToolBar);
        return true;
    case cmd::ViewStatusBar:
        state.enabled = true;
        state.checked = IsShown(m_wndStatusBar);
        return true;
    case cmd::NextPane:
    case cmd::PrevPane:
        state.enabled = true;
        return true;
    default:
        return false;
    }
}

void CMainFrame::setVisible(bool visible) {
    const bool firstShow = visible && m_bFirstShow;
    if (firstShow) {
        m_bFirstShow = false;
        OnFirstShow();
    }
    QMainWindow::setVisible(visible);
    if (firstShow) {
        FitPendingOuter();
        m_pTodayView->setFocus();
    }
}

// --- the outer rectangle ---------------------------------------------------------

// What the window system's frame adds around the client area; nothing until
// the window system has framed the window.
QMargins CMainFrame::FrameMargins() const {
    return windowHandle() != nullptr ? windowHandle()->frameMargins() : QMargins();
}

void CMainFrame::SetOuterGeometry(const QRect& outer) {
    m_pendingOuter = outer;
    setGeometry(outer.marginsRemoved(FrameMargins()));
}

// Many window systems frame a window only once it is shown: then the client
// area is fitted once more, so that the frame as a whole has the rectangle
// that was set.
// A maximized or minimized frame is fitted when it is shown normal again.
void CMainFrame::FitPendingOuter() {
    if (!m_pendingOuter || FrameMargins().isNull() || !IsNormal())
        return;
    const QRect client = m_pendingOuter->marginsRemoved(FrameMargins());
    m_pendingOuter.reset();
    if (client != geometry())
        setGeometry(client);
}

bool CMainFrame::IsNormal() const {
    return !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

void CMainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        FitPendingOuter();
}

// The window is first exposed once the window system has framed it.
bool CMainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
        FitPendingOuter();
        // The window paints as it handles the exposure, after this filter:
        // the task is queued behind that.
        if (m_afterFirstPaint && windowHandle()->isExposed())
            QTimer::singleShot(0, this, std::exchange(m_afterFirstPaint, nullptr));
    }
    return QMainWindow::eventFilter(watched, event);
}

void CMainFrame::OnFirstShow() {
    // Where the window system tells its frame before the window is shown,
    // the outer rectangle is right at once.
    create();
    windowHandle()->installEventFilter(this);
    if (const std::optional<FramePlacement> placement = LoadFramePlacement(m_settings))
        ApplyPlacement(*placement);
    else
        SetDefaultLayout();
}

void CMainFrame::ApplyPlacement(const FramePlacement& placement) {
    const WindowPlacement& window = placement.window;
    SetOuterGeometry(KeptOnScreen(window.normal));
    Qt::WindowStates state =
        windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (window.ShowsMinimized())
        state |= Qt::WindowMinimized;
    if (window.ShowsMaximized())
        state |= Qt::WindowMaximized;
    setWindowState(state);

    const PaneStyle& panes = placement.panes;
    if (m_wndToolBar != nullptr)
        m_wndToolBar->setVisible(panes.toolBar);
    m_wndStatusBar->setVisible(panes.statusBar);
    m_nYears = panes.nYears;
    // The splitter fits these to its height whenever that changes, so they
    // hold at the size the window finally gets (maximized, for example).
    m_wndSplitter->SetIdealHeights(panes.rows);
}

void CMainFrame::SetDefaultLayout() {
    // The screen's free area, so the frame starts below a panel at the top.
    const QRect area = screen()->availableGeometry();
    const PixelRect frame = DefaultFrameRect(area.width(), area.height());
    SetOuterGeometry(ToQRect(frame).translated(area.topLeft()));
    LayoutNow();
    const int space = m_wndSplitter->AvailableHeight();
    m_wndSplitter->SetIdealHeights(DefaultRowHeights(space));
}

// Lays the bars and the splitter out for the current size at once, also
// while the window is still hidden, so the splitter knows its height.
void CMainFrame::LayoutNow() {
    layout()->invalidate();
    layout()->activate();
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    // A frame that was never shown has no placement of its own to keep.
    if (!m_bFirstShow)
        SaveFramePlacement(m_settings, CurrentPlacement());
    if (m_canClose && !m_canClose()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

FramePlacement CMainFrame::CurrentPlacement() const {
    // Until a maximized or minimized frame has been shown normal, its normal
    // rectangle is the one it was given.
    QRect normal = normalGeometry();
    if (normal.isEmpty())
        normal = geometry();
    normal = normal.marginsAdded(FrameMargins());
    if (m_pendingOuter && !IsNormal())
        normal = *m_pendingOuter;
    const Qt::WindowStates state = windowState();
    FramePlacement placement;
    placement.window = WindowPlacement::Of(ToPixelRect(normal),
                                                 state.testFlag(Qt::WindowMinimized),
                                                 state.testFlag(Qt::WindowMaximized));
    // Without a toolbar there is nothing to hide: the stored choice stays "shown".
    placement.panes = {m_nYears, m_wndToolBar == nullptr || IsShown(m_wndToolBar),
                       m_wndSplitter->CurrentHeights(), IsShown(m_wndStatusBar)};
    return placement;
}

void CMainFrame::ShowYears(int years) {
    m_nYears = years;
    if (const std::optional<RowHeights> rows =
            YearsRows(years, m_wndSplitter->GetRowMetrics()))
        m_wndSplitter->SetIdealHeights(*rows);
}

} // namespace koyo
