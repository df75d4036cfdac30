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
    if (state.Item() == TickerState::kNone)
        return;
    painter.setFont(m_owner->font());
    painter.setPen(ItemColour(state.Item()));
    const QFontMetrics metrics(m_owner->font());
    const int baseline = (height() - metrics.height()) / 2 + metrics.ascent();
    painter.drawText(state.TextLeft(width()), baseline, m_owner->ShownText());
}

} // namespace koyo
