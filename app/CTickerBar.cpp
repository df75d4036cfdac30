/*
 * Runs the scrolling ticker of the status bar, joining the settings, the state in m_state and the
 * strip that paints it. SetPanes has to come first, then CreateTickerLine, then ApplyMode or
 * Rebuild to fill the texts. Both of these update m_state, cache its texts and end in Sync, which
 * brings strip, labels and timer into line with the state. Timer ticks only advance the state and
 * repaint from the cached texts.
 */
#include "app/CTickerBar.h"

#include "app/CTickerLine.h"
#include "options/COptionData.h"
#include "qtframework/QtText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>

namespace koyo {

CTickerBar::CTickerBar(QWidget* parent) : QStatusBar(parent) {
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setInterval(TickerState::kTickMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &CTickerBar::OnTimer);
}

CTickerBar::~CTickerBar() = default;

void CTickerBar::SetPanes(const std::array<QLabel*, 3>& panes) {
    m_panes = panes;
    // The strip follows the first pane wherever the bar's layout puts it.
    m_panes[0]->installEventFilter(this);
    m_panes[1]->installEventFilter(this);
}

void CTickerBar::CreateTickerLine(Context context) {
    if (m_line || !m_panes[0])
        return;
    // Context holds a reference and cannot be assigned, so it is built in place. The options it
    // refers to must outlive the ticker's use of them.
    m_context.emplace(std::move(context));
    m_line = new CTickerLine(this);
    m_panes[1]->setCursor(m_context->handCursor);
    if (QWidget* top = window(); top != this)
        top->installEventFilter(this); // minimised and restored
    PlaceLine();
    m_state.Activate();
}

TickerState::Sources CTickerBar::Sources() const {
    // This is the font the strip draws with, so measured widths match the painted text. The
    // callable keeps its own copy of the metrics because it outlives this function.
    const QFontMetrics metrics(font());
    return {m_context->options, m_context->files, m_context->currentDate(),
            [metrics](const std::string& text) {
                return metrics.horizontalAdvance(ToQString(text));
            }};
}

void CTickerBar::ApplyMode() {
    if (!m_context)
        return;
    m_state.ApplyMode(m_context->options.m_nType, Sources());
    CacheTexts();
    Sync();
}

void CTickerBar::Rebuild() {
    if (!m_context)
        return;
    m_state.Rebuild(Sources());
    CacheTexts();
    Sync();
}

void CTickerBar::Suspend() {
    m_state.Suspend();
    Sync();
}

void CTickerBar::Resume() {
    m_state.Resume();
    Sync();
}

void CTickerBar::OnAnniversaryChanged(int month, int day) {
    if (m_context && m_context->options.m_bIsUser && IsShowingDate(month, day))
        Rebuild();
}

void CTickerBar::CacheTexts() {
    // Items are numbered from 1 and the array from 0: item 1 goes to element 0, item 3 to element
    // 2.
    for (int item = TickerState::kBirthdays; item <= TickerState::kEncyclopedia; ++item)
        m_texts[static_cast<std::size_t>(item - 1)] = ToQString(m_state.Slot(item).text);
}

const QString& CTickerBar::ShownText() const {
    static const QString none;
    const int item = m_state.Item();
    return item == TickerState::kNone ? none : m_texts[static_cast<std::size_t>(item - 1)];
}

void CTickerBar::OnTimer() {
    if (!m_line)
        return;
    // Remembered before Tick, which may move on to another item; the label is rewritten only then.
    const int item = m_state.Item();
    if (!m_state.Tick(m_line->width()))
        return;
    // Painted at once, as the timer's only work.
    m_line->repaint();
    if (m_state.Item() != item)
        m_panes[2]->setText(ToQString(m_state.ItemLabel()));
}

void CTickerBar::OnPaneClick() {
    // m_context needs no check: eventFilter calls this only once m_line exists, and the context is
    // set before it. The mode must advance first, as ApplyMode reads it back from the options.
    m_context->options.NextTickerMode();
    ApplyMode();
}

bool CTickerBar::CanBeSeen() const {
    const QWidget* top = window();
    // Qt still reports a minimised window's widgets as visible, so that case is tested separately.
    return isVisible() && !(top && top->isMinimized());
}

void CTickerBar::Sync() {
    if (!m_line)
        return;
    m_line->setVisible(m_state.IsLineShown());
    m_line->raise();
    m_line->update();
    m_panes[1]->setText(ToQString(m_state.DayLabel()));
    m_panes[2]->setText(ToQString(m_state.ItemLabel()));
    // Starting a running timer begins its interval anew, so the next tick comes a full interval
    // after this call.
    if (m_state.WantsTimer() && CanBeSeen())
        m_timer.start();
    else
        m_timer.stop();
}

void CTickerBar::PlaceLine() {
    if (m_line)
        m_line->setGeometry(m_panes[0]->geometry());
}

bool CTickerBar::eventFilter(QObject* watched, QEvent* event) {
    if (m_line) {
        const QEvent::Type type = event->type();
        if (watched == m_panes[0] && (type == QEvent::Resize || type == QEvent::Move))
            PlaceLine();
        else if (watched == m_panes[1] && type == QEvent::MouseButtonPress &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            OnPaneClick();
            return true;
        } else if (watched == window() && type == QEvent::WindowStateChange)
            Sync();
    }
    return QStatusBar::eventFilter(watched, event);
}

void CTickerBar::showEvent(QShowEvent* event) {
    QStatusBar::showEvent(event);
    Sync();
}

void CTickerBar::hideEvent(QHideEvent* event) {
    QStatusBar::hideEvent(event);
    Sync();
}

} // namespace koyo
