#include "app/EntryEdit.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <string>

namespace koyo {
namespace {

// Short paragraphs, one line each in a 200-pixel edit.
std::string Paragraphs(int count) {
    std::string text = "line 1";
    for (int i = 2; i <= count; ++i)
        text += "\nline " + std::to_string(i);
    return text;
}

bool EndLaidOut(const EntryEdit& edit) {
    return edit.document()->lastBlock().layout()->lineCount() > 0;
}

// A pane's edit shows the first screenful of a long text without laying out
// its end, which only the slider's exact range needs; once the window has been
// painted, its scroll bar is the one an edit sized exactly from the start has.
// A text of fewer paragraphs than the edit shows lines, which may fit and then
// shows no slider, is sized exactly at once.
TEST(EntryEditTest, TheScrollBarIsSizedExactlyOnceTheWindowIsPainted) {
    EntryEdit probe;
    probe.resize(200, 100);
    probe.show();
    const int shown = probe.viewport()->height() / probe.fontMetrics().lineSpacing();
    const struct {
        int paragraphs;
        bool endWaits;
    } cases[] = {{60, true}, {shown + 1, true}, {shown, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.paragraphs);
        EntryEdit exact;
        EntryEdit deferred;
        deferred.SizeScrollBarAfterFirstPaint();
        for (EntryEdit* edit : {&exact, &deferred}) {
            edit->SetWritable(false);
            edit->resize(probe.size());
            edit->SetWindowText(Paragraphs(c.paragraphs));
            edit->show();
        }
        EXPECT_TRUE(EndLaidOut(exact));
        EXPECT_EQ(EndLaidOut(deferred), !c.endWaits);

        for (EntryEdit* edit : {&exact, &deferred})
            edit->FirstPainted();
        EXPECT_EQ(deferred.verticalScrollBar()->maximum(), exact.verticalScrollBar()->maximum());
        EXPECT_EQ(deferred.verticalScrollBar()->pageStep(), exact.verticalScrollBar()->pageStep());
        // Scrolled to the end, the last line sits at the bottom, not in the middle.
        EXPECT_FALSE(deferred.centerOnScroll());
    }
}

} // namespace
} // namespace koyo
