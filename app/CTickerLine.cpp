#include "app/CTickerLine.h"

#include "app/CTickerBar.h"
#include "features/TickerState.h"

#include <QPainter>

namespace koyo {
namespace {

const QColor kBackground(0, 128, 128);

QColor ItemColour(int item) {
    switch (item) {
    case TickerState::kBirthdays:
        return QColor(0, 255, 255);
    case TickerState::kAnniversary:
        return QColor(255, 255, 0);
    default:
        return QColor(255, 255, 255);
    }
}

} // namespace

CTickerLine::CTickerLine(CTickerBar* owner) : QWidget(owner), m_owner(owner) {
    setObjectName(QStringLiteral("TickerLine"));
    // Every pixel is painted each time: nothing to erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void CTickerLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), kBackground);
    const TickerState& state = m_owner->State();
    const int left = state.TextLeft(width());
    // A text just built starts beyond the right edge: until it moves in
    // there is nothing of it to shape or draw.
    if (state.Item() == TickerState::kNone || left >= width())
        return;
    painter.setPen(ItemColour(state.Item()));
    const QFontMetrics metrics(m_owner->font());
    const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    const QTextLayout& shaped = Shaped(m_owner->ShownText());
    shaped.draw(&painter, QPointF(left, baseline - shaped.lineAt(0).ascent()));
}

const QTextLayout& CTickerLine::Shaped(const QString& text) {
    if (m_shaped.lineCount() == 1 && m_shaped.text() == text && m_shaped.font() == m_owner->font())
        return m_shaped;
    m_shaped.clearLayout();
    m_shaped.setText(text);
    m_shaped.setFont(m_owner->font());
    m_shaped.setCacheEnabled(true);
    m_shaped.beginLayout();
    m_shaped.createLine(); // one line as wide as the text: never wrapped
    m_shaped.endLayout();
    return m_shaped;
}

} // namespace koyo
