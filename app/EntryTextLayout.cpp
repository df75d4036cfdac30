#include "app/EntryTextLayout.h"

#include "app/PlainCharacters.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace koyo {
namespace {

// Gives the paragraph's plain Japanese runs a format that skips the shaper;
// false when it has none.
bool MarkPlainRuns(QTextLayout& layout, const QString& text) {
    QTextCharFormat unshaped;
    unshaped.setFontStyleStrategy(QFont::PreferNoShaping);
    QList<QTextLayout::FormatRange> runs;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && PlainCharacters::IsPlain(text[end].unicode()))
            ++end;
        if (end > i)
            runs.append({static_cast<int>(i), static_cast<int>(end - i), unshaped});
        i = end + 1;
    }
    if (runs.isEmpty())
        return false;
    layout.setFormats(runs);
    return true;
}

} // namespace

QRectF EntryTextLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid())
        return {};
    QTextLayout* layout = block.layout();
    if (!layout->cacheEnabled())
        layout->setCacheEnabled(true);
    if (m_unshapedRuns && layout->lineCount() == 0) {
        const QString text = block.text();
        if (MarkPlainRuns(*layout, text)) {
            const QRectF laidOut = QPlainTextDocumentLayout::blockBoundingRect(block);
            if (Plain().Holds(*layout, text))
                return laidOut;
            layout->clearFormats();
            layout->clearLayout();
        }
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

PlainCharacters& EntryTextLayout::Plain() const {
    const QFont font = document()->defaultFont();
    if (!m_plain || m_plain->Font() != font)
        m_plain = PlainCharacters::Of(font);
    return *m_plain;
}

void EntryTextLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    const QTextBlock last = document()->findBlock(from + charsAdded);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (!block.layout()->formats().isEmpty())
            block.layout()->clearFormats();
        if (block == last)
            break;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

} // namespace koyo
