#include "app/EntryEdit.h"

#include "app/EntryTextLayout.h"

#include "framework/Messages.h"
#include "store/DiaryStrings.h"
#include "framework/StringTable.h"
#include "qtframework/QtText.h"
#include "qtframework/ScrollBarPaintCache.h"
#include "store/DiaryEntry.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QStatusTipEvent>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace koyo {
namespace {

// The text a key inserts in a plain-text edit, or a null string for a key
// that inserts nothing (moves, deletions, shortcuts).
QString TypedText(const QKeyEvent& event) {
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter)
        return QStringLiteral("\n");
    const QString text = event.text();
    if (!text.isEmpty() && (text.at(0).isPrint() || text.at(0) == QLatin1Char('\t')))
        return text;
    return {};
}

} // namespace

EntryEdit::EntryEdit(QWidget* parent) : QPlainTextEdit(parent), m_limit(kMaxTextLength) {
    auto* shown = new QTextDocument(this);
    m_layout = new EntryTextLayout(shown);
    shown->setDocumentLayout(m_layout);
    shown->setDefaultFont(document()->defaultFont());
    setDocument(shown); // the text control deletes its own document
    // Lines wrap at the edge; only the vertical scroll bar, always shown.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    new ScrollBarPaintCache(verticalScrollBar()); // a day step often repaints a look it had
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_loading)
            return;
        m_changedSinceLoad = true;
        ShowRefusal(false);
        emit EntryChanged();
    });
}

void EntryEdit::SizeScrollBarAfterFirstPaint() {
    m_rangeAfterFirstPaint = true;
    setCenterOnScroll(RoughRange());
}

// Qt sizes the scroll bar of a text centred on scrolling from the count of
// lines, without laying out its end; its range then runs on by a screenful
// less a line, and the slider comes out shorter until the exact sizing that
// follows the first paint. A text of more paragraphs than the edit shows
// lines cannot fit, so its slider shows from the first sight and only its
// length settles. A text of fewer is sized exactly at once: it may fit, with
// no slider to show, and its end is much of what the first paint lays out
// anyway.
bool EntryEdit::RoughRange() const {
    const int shown = std::max(1, viewport()->height() / fontMetrics().lineSpacing());
    return m_rangeAfterFirstPaint && document()->blockCount() > shown;
}

// The scroll area gives the viewport its new size before this event. Qt
// sizes the scroll bar as the text is laid out anew for it: from the count of
// lines if told so before, exactly if told so after.
void EntryEdit::resizeEvent(QResizeEvent* event) {
    if (RoughRange())
        setCenterOnScroll(true);
    QPlainTextEdit::resizeEvent(event);
    if (!RoughRange())
        setCenterOnScroll(false);
}

void EntryEdit::FirstPainted() {
    m_layout->AllowUnshapedRuns();
    // A text shown only takes the font that skips the shaper now, not at
    // its next day: its paragraphs are laid out in it at once.
    m_layout->SetShownOnly(m_writable == false);
    m_rangeAfterFirstPaint = false;
    setCenterOnScroll(false); // lays out the last screenful, in that font
}

std::string EntryEdit::GetWindowText() const { return ToCp932(toPlainText()); }

void EntryEdit::SetWindowText(const std::string& text) {
    // The text shown as it was loaded keeps its layout, its place and its
    // selection: a day step lays out only the rows whose text changed.
    if (m_loadedText == text && !m_changedSinceLoad)
        return;
    m_loading = true;
    m_layout->SetShownOnly(m_writable == false);
    setPlainText(ToQString(text)); // also empties the undo history
    setCenterOnScroll(RoughRange());
    m_loadedText = text;
    m_changedSinceLoad = false;
    m_loading = false;
}

void EntryEdit::SetWritable(bool writable) {
    if (m_writable == writable)
        return; // a new palette would make the whole edit lay out and repaint
    m_writable = writable;
    if (writable)
        m_layout->SetShownOnly(false); // before the first key
    setReadOnly(!writable);
    if (!writable)
        setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QApplication::palette().color(writable ? QPalette::Base
                                                                            : QPalette::Button));
    setPalette(colours);
}

bool EntryEdit::IsModifiedSinceLoad() const { return m_changedSinceLoad; }

std::optional<std::string> EntryEdit::ChangedText() const {
    if (!m_changedSinceLoad)
        return std::nullopt;
    return GetWindowText();
}

bool EntryEdit::CanUndo() const { return document()->isUndoAvailable(); }

bool EntryEdit::Fits(const QString& inserted) const {
    // A lone CR starts a new line in the edit, as LF does.
    QString added = inserted;
    added.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    added.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QTextCursor cursor = textCursor();
    QString result = toPlainText();
    result.replace(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart(), added);
    return ToCp932(result).size() <= m_limit;
}

bool EntryEdit::Refuse(const QString& inserted) {
    if (inserted.isEmpty() || Fits(inserted))
        return false;
    Beep();
    ShowRefusal(true);
    return true;
}

// The reason goes to the window's status bar as a status tip, and leaves it
// again with the next change that fits.
void EntryEdit::ShowRefusal(bool shown) {
    if (shown == m_refusalShown)
        return;
    m_refusalShown = shown;
    QStatusTipEvent tip(shown ? FromUtf8(LoadString(ids::EntryTooLong)) : QString());
    QApplication::sendEvent(this, &tip);
}

bool EntryEdit::ReplaceSelection(const QString& text) {
    if (Refuse(text))
        return false;
    QTextCursor cursor = textCursor();
    // Without an edit block the document merges an insertion with the one
    // before it when they touch, and undo would take both back.
    cursor.beginEditBlock();
    cursor.insertText(text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    return true;
}

void EntryEdit::keyPressEvent(QKeyEvent* event) {
    if (!isReadOnly() && Refuse(TypedText(*event))) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void EntryEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (isReadOnly()) {
        event->ignore(); // a selectable read-only edit would still take composed text
        return;
    }
    const QString committed = event->commitString();
    if (!committed.isEmpty() && !Fits(committed)) {
        // Drop the composed text but end the composition, then say why.
        QInputMethodEvent ended;
        QPlainTextEdit::inputMethodEvent(&ended);
        Refuse(committed);
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

void EntryEdit::insertFromMimeData(const QMimeData* source) {
    if (source->hasText() && Refuse(source->text()))
        return;
    QPlainTextEdit::insertFromMimeData(source);
}

} // namespace koyo
