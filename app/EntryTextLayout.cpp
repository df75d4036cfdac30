#include "app/EntryTextLayout.h"

#include "app/PlainCharacters.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>

namespace koyo {
namespace {

using Runs = QList<QTextLayout::FormatRange>;

// A paragraph of a text shown only whose plain runs are still to be
// checked, as its block's user state.
constexpr int kToCheck = 1;

QFont::StyleStrategy WithoutShaping(QFont::StyleStrategy strategy) {
    return static_cast<QFont::StyleStrategy>(strategy | QFont::PreferNoShaping);
}

QFont::StyleStrategy WithShaping(QFont::StyleStrategy strategy) {
    return static_cast<QFont::StyleStrategy>(strategy & ~QFont::PreferNoShaping);
}

QTextCharFormat Strategy(QFont::StyleStrategy strategy) {
    QTextCharFormat format;
    format.setFontStyleStrategy(strategy);
    return format;
}

// The paragraph's runs of plain Japanese, in the format given.
Runs PlainRuns(const QString& text, const QTextCharFormat& format) {
    Runs runs;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i;
        while (end < text.size() && PlainCharacters::IsPlain(text[end].unicode()))
            ++end;
        if (end > i)
            runs.append({static_cast<int>(i), static_cast<int>(end - i), format});
        i = end + 1;
    }
    return runs;
}

// The paragraph's text outside the plain runs, in the format given.
Runs Between(const Runs& plain, qsizetype length, const QTextCharFormat& format) {
    Runs others;
    int start = 0;
    for (const QTextLayout::FormatRange& run : plain) {
        if (run.start > start)
            others.append({start, run.start - start, format});
        start = run.start + run.length;
    }
    if (start < length)
        others.append({start, static_cast<int>(length) - start, format});
    return others;
}

} // namespace

QRectF EntryTextLayout::blockBoundingRect(const QTextBlock& block) const {
    if (!block.isValid())
        return {};
    QTextLayout* layout = block.layout();
    if (!layout->cacheEnabled())
        layout->setCacheEnabled(true);
    if (layout->lineCount() == 0) {
        if (ShownOnly() ? block.userState() == kToCheck : m_unshapedRuns) {
            const std::optional<QRectF> laidOut = LayOutUnshaped(block);
            if (laidOut)
                return *laidOut;
        }
    }
    return QPlainTextDocumentLayout::blockBoundingRect(block);
}

// Lays the paragraph out with its plain runs unshaped, if they come out as
// the shaper would give them; otherwise leaves it to be shaped whole.
std::optional<QRectF> EntryTextLayout::LayOutUnshaped(const QTextBlock& block) const {
    QTextBlock decided = block;
    decided.setUserState(-1);
    QTextLayout* layout = block.layout();
    const QString text = block.text();
    const QFont::StyleStrategy strategy = document()->defaultFont().styleStrategy();
    const Runs plain = PlainRuns(text, Strategy(WithoutShaping(strategy)));
    if (plain.isEmpty())
        return std::nullopt;
    const QTextCharFormat shaped = Strategy(WithShaping(strategy));
    layout->setFormats(ShownOnly() ? Between(plain, text.size(), shaped) : plain);
    const QRectF laidOut = QPlainTextDocumentLayout::blockBoundingRect(block);
    if (Plain().Holds(*layout, text, plain))
        return laidOut;
    if (ShownOnly())
        layout->setFormats({{0, static_cast<int>(text.size()), shaped}});
    else
        layout->clearFormats();
    layout->clearLayout();
    return std::nullopt;
}

void EntryTextLayout::SetShownOnly(bool shownOnly) {
    const bool unshaped = shownOnly && m_unshapedRuns;
    if (unshaped == ShownOnly())
        return;
    QFont font = document()->defaultFont();
    font.setStyleStrategy(unshaped ? WithoutShaping(font.styleStrategy())
                                   : WithShaping(font.styleStrategy()));
    document()->setDefaultFont(font); // each paragraph is decided again
}

bool EntryTextLayout::ShownOnly() const {
    return document()->defaultFont().styleStrategy() & QFont::PreferNoShaping;
}

PlainCharacters& EntryTextLayout::Plain() const {
    const QFont font = document()->defaultFont();
    if (!m_plain || font != m_plainFor) {
        // Known in the font that shapes, whichever the document has now.
        QFont shaping = font;
        shaping.setStyleStrategy(WithShaping(font.styleStrategy()));
        m_plain = PlainCharacters::Of(shaping);
        m_plainFor = font;
    }
    return *m_plain;
}

// Every paragraph's formats are decided as its text comes in, before any
// layout of it. In a text shown only, the document's font skips the shaper:
// a paragraph of known plain characters gives a format to its other runs
// alone (none, if it has none), and any other is shaped whole until its
// first layout has checked its plain runs.
void EntryTextLayout::Decide(QTextBlock block) {
    QTextLayout* layout = block.layout();
    const QString text = block.text();
    block.setUserState(-1);
    const bool allPlain = std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return PlainCharacters::IsPlain(c.unicode());
    });
    const bool known = Plain().Known(text);
    if (text.isEmpty() || (allPlain && known)) {
        if (!layout->formats().isEmpty())
            layout->clearFormats();
        return;
    }
    const QTextCharFormat shaped = Strategy(WithShaping(document()->defaultFont().styleStrategy()));
    const Runs plain = PlainRuns(text, {});
    if (known) {
        layout->setFormats(Between(plain, text.size(), shaped));
    } else {
        layout->setFormats({{0, static_cast<int>(text.size()), shaped}});
        block.setUserState(plain.isEmpty() ? -1 : kToCheck);
    }
}

void EntryTextLayout::documentChanged(int from, int charsRemoved, int charsAdded) {
    const bool shownOnly = ShownOnly();
    const QTextBlock last = document()->findBlock(from + charsAdded);
    for (QTextBlock block = document()->findBlock(from); block.isValid(); block = block.next()) {
        if (shownOnly)
            Decide(block);
        else if (!block.layout()->formats().isEmpty())
            block.layout()->clearFormats(); // an edited paragraph is shaped whole
        if (block == last)
            break;
    }
    QPlainTextDocumentLayout::documentChanged(from, charsRemoved, charsAdded);
}

} // namespace koyo
