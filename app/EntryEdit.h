#pragma once

#include <QPlainTextEdit>

#include <optional>
#include <string>

namespace koyo {

class EntryTextLayout;

// The multi-line edit of a day's entry text. It holds at most the bytes the
// diary stores for one entry (or a smaller limit set for it), counted in CP932 as the text will be saved
// (line ends as CR LF): typing, input-method text, pasting or dropping that
// would pass the limit is refused whole with a beep and a word of why in the
// window's status bar, never cut. It shows and
// hands over its text in CP932 for the store.
class EntryEdit : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit EntryEdit(QWidget* parent = nullptr);

    // The text in CP932.
    std::string GetWindowText() const;
    // Shows a text from the store: not counted as a change of the user's,
    // and nothing to undo afterwards.
    void SetWindowText(const std::string& text);

    // The most bytes (CP932) the edit holds; the diary's entry limit unless set.
    void SetLimitText(std::size_t bytes) { m_limit = bytes; }

    // Read-only text can still be selected and copied, with the mouse and
    // the keyboard, and shows on the button face as read-only fields do.
    void SetWritable(bool writable);

    // Whether the user changed the text since it was last set.
    bool IsModifiedSinceLoad() const;
    // The text (CP932) when the user changed it since it was last set.
    std::optional<std::string> ChangedText() const;
    bool HasSelection() const { return textCursor().hasSelection(); }
    bool CanUndo() const;

    // Until FirstPainted, the scroll bar of a text longer than the edit
    // shows takes its range from the count of lines alone. Its exact range
    // needs the last screenful of the text laid out, from the bottom; the
    // window's first sight shows the top, and the glyphs of the rest need not
    // be loaded before it. The panes' edits start so.
    void SizeScrollBarAfterFirstPaint();

    // The window has been painted first. The scroll bar gets its exact range,
    // and the paragraphs laid out from now on may skip the text shaper where
    // it could not change them: the runs that skip the shaper take font
    // engines of their own, whose glyphs the first paint would otherwise have
    // to load and draw anew beside those the window's layout before it had
    // loaded.
    void FirstPainted();

    // Puts text in place of the selection as one step that undo takes back;
    // false (with a beep) when the result would not fit.
    bool ReplaceSelection(const QString& text);

signals:
    // The user changed the text (not SetWindowText).
    void EntryChanged();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // Whether the text with the selection replaced by inserted fits the limit.
    bool Fits(const QString& inserted) const;
    // Refuses an insertion that would pass the limit; true when refused.
    bool Refuse(const QString& inserted);
    void ShowRefusal(bool shown);
    // Whether the scroll bar is sized from the count of lines for now: until
    // the first paint, for a text that cannot fit.
    bool RoughRange() const;

    std::size_t m_limit;
    EntryTextLayout* m_layout;

    bool m_loading = false;
    // The text as last loaded, and whether the edit takes typing; nullopt
    // before the first call.
    std::string m_loadedText;
    std::optional<bool> m_writable;
    bool m_refusalShown = false;
    bool m_rangeAfterFirstPaint = false;
    // Set by every change of the user's, cleared only by SetWindowText: an
    // undo back to the loaded text still counts as a change to be stored.
    bool m_changedSinceLoad = false;
};

} // namespace koyo
