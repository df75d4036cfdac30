/*
 * Fixes a line edit's width by repeating the widget's own size calculation with the widest digit
 * as its text. The result is computed once, so a later change of font or style needs another call.
 */
#include "qtframework/NumberField.h"

#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace koyo {

void FitDigits(QLineEdit* edit, int digits) {
    const QFontMetrics metrics = edit->fontMetrics();
    int widest = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    // As QLineEdit sizes itself: the text, its margins, the cursor, then the
    // style's frame around them.
    constexpr int kInnerMargins = 2 * 2 + 1;
    // With a widest digit of 8 pixels, three digits and no text margins, this gives 8 * 3 + 5 = 29
    // before the frame.
    const QMargins margins = edit->textMargins();
    const QSize text(widest * digits + kInnerMargins + margins.left() + margins.right(),
                     metrics.height());
    QStyleOptionFrame option;
    option.initFrom(edit);
    option.lineWidth = edit->hasFrame()
                           ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit)
                           : 0;
    edit->setFixedWidth(
        edit->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, edit).width());
}

} // namespace koyo
