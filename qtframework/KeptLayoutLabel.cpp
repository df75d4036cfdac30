#include "qtframework/KeptLayoutLabel.h"

#include <QPaintDevice>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>

#include <algorithm>

namespace koyo {
namespace {

// The width the painter gives a line that must not wrap.
constexpr qreal kUnwrappedWidth = 0x01000000;

// Characters that make the painter break the text into lines or pick one
// of several variants of it; such texts are left to QLabel.
bool IsOneLine(const QString& text) {
    return std::none_of(text.begin(), text.end(), [](QChar c) {
        return c == u'\n' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
               c == u'\x9c';
    });
}

// Lays the text out as QPainter::drawText does for a label: returns and
// tabs read as spaces, left to right, one line as wide as it needs.
std::unique_ptr<QTextLayout> LayOut(const QString& text, const QFont& font) {
    QString shown = text;
    std::replace_if(shown.begin(), shown.end(), [](QChar c) { return c == u'\r' || c == u'\t'; },
                    QChar(u' '));
    auto layout = std::make_unique<QTextLayout>(shown, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    layout->setTextOption(option);
    layout->setCacheEnabled(true); // keeps the shaped glyphs after the layout
    layout->beginLayout();
    QTextLine line = layout->createLine();
    line.setLineWidth(kUnwrappedWidth);
    line.setPosition(QPointF(0, 0));
    layout->endLayout();
    return layout;
}

} // namespace

KeptLayoutLabel::KeptLayoutLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

KeptLayoutLabel::~KeptLayoutLabel() = default;

bool KeptLayoutLabel::DrawsItself() const {
    const QString& shown = text();
    if (shown.isEmpty() || !IsOneLine(shown) || shown.isRightToLeft())
        return false;
    const bool rich = textFormat() == Qt::RichText ||
                      (textFormat() == Qt::AutoText && Qt::mightBeRichText(shown));
    const bool selectable =
        textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return !rich && !selectable && !wordWrap() && !buddy() && isEnabled() &&
           frameShape() == QFrame::NoFrame && margin() == 0 && indent() <= 0 &&
           !(alignment() & Qt::AlignJustify) && !testAttribute(Qt::WA_StyleSheet);
}

void KeptLayoutLabel::paintEvent(QPaintEvent* event) {
    if (!DrawsItself()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    DrawLayout(painter, LayoutOf(text(), painter));
}

const QTextLayout& KeptLayoutLabel::LayoutOf(const QString& text, const QPainter& painter) {
    const int dpi = painter.device()->logicalDpiY();
    if (painter.font() != m_keptFont || dpi != m_keptDpi) {
        m_kept.clear();
        m_keptFont = painter.font();
        m_keptDpi = dpi;
    }
    const auto kept = std::find_if(m_kept.begin(), m_kept.end(),
                                   [&text](const KeptText& k) { return k.text == text; });
    if (kept != m_kept.end())
        return *kept->layout;
    if (m_kept.size() == kKeptTexts)
        m_kept.erase(m_kept.begin());
    m_kept.push_back({text, LayOut(text, m_keptFont)});
    return *m_kept.back().layout;
}

// Places, clips and colours the line as QPainter::drawText and the style's
// drawItemText do for a QLabel.
void KeptLayoutLabel::DrawLayout(QPainter& painter, const QTextLayout& layout) const {
    const QRectF r = contentsRect();
    const int align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
    const QTextLine line = layout.lineAt(0);
    const qreal width = line.naturalTextWidth();
    const qreal height = line.ascent() + line.descent();

    qreal yoff = 0;
    if (align & Qt::AlignBottom)
        yoff = r.height() - height;
    else if (align & Qt::AlignVCenter)
        yoff = (r.height() - height) / 2;
    qreal boundsX = 0;
    qreal lineX = 0;
    if (align & Qt::AlignRight) {
        boundsX = r.width() - width;
        lineX = r.width() - line.horizontalAdvance();
    } else if (align & Qt::AlignHCenter) {
        boundsX = (r.width() - width) / 2;
        lineX = (r.width() - line.horizontalAdvance()) / 2;
    }

    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    if (!r.contains(QRectF(r.x() + boundsX, r.y() + yoff, width, height)))
        painter.setClipRect(r, Qt::IntersectClip);
    line.draw(&painter, QPointF(r.x() + lineX, r.y() + yoff));
}

} // namespace koyo
