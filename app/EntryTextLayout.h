#pragma once

#include <QFont>
#include <QPlainTextDocumentLayout>

#include <memory>
#include <optional>

namespace koyo {

class PlainCharacters;

// The layout of an entry edit's document. Every paragraph keeps its shaped
// glyphs from its layout to its paints: without that a paragraph's layout
// drops them once its lines are broken, and every paint shapes the text
// again. Runs of kana, kanji and Japanese punctuation skip the text shaper
// wherever the shaper could not change them: their glyphs and advances come
// straight from the font, which is most of the cost of laying out Japanese
// (the shaper is called for every change between kanji and kana). A
// paragraph where that cannot be shown is shaped whole, as before.
class EntryTextLayout : public QPlainTextDocumentLayout {
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

    // The edit lays out every paragraph through here, as soon as its text is
    // set (for its scroll bar and caret) and when it paints.
    QRectF blockBoundingRect(const QTextBlock& block) const override;

    // Lets paragraphs laid out from now on skip the shaper in their plain
    // runs. The edit allows it once the window has been painted first: the
    // unshaped runs need font engines of their own, which the window's first
    // appearance need not wait for, while the day steps after it gain from
    // them.
    void AllowUnshapedRuns() { m_unshapedRuns = true; }

    // Whether the text is only shown, never typed into. Once unshaped runs
    // are allowed, the document's own font of a text shown only skips the
    // shaper, and only what needs the shaper gets a format: a paragraph of
    // plain Japanese has none for its layout to resolve. A text that takes
    // typing keeps the font that shapes and formats for its plain runs.
    void SetShownOnly(bool shownOnly);

protected:
    // An edited paragraph is laid out again at once, shaped whole.
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    bool ShownOnly() const;
    std::optional<QRectF> LayOutUnshaped(const QTextBlock& block) const;
    void Decide(QTextBlock block);
    // What is known of the plain characters in the document's font.
    PlainCharacters& Plain() const;

    mutable std::shared_ptr<PlainCharacters> m_plain;
    mutable QFont m_plainFor; // the document's font m_plain was taken for
    bool m_unshapedRuns = false;
};

} // namespace koyo
