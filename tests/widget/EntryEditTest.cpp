#include "app/EntryEdit.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <string>

namespace koyo {
namespace {

// Sixty short paragraphs: far more than a 100-pixel edit shows.
std::string LongText() {
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

bool EndLaidOut(const EntryEdit& edit) {
    return edit.document()->lastBlock().layout()->lineCount() > 0;
}

// A pane's edit shows its first screenful without laying out the end of its
// text, which only the slider's exact range needs; once the window has been
// painted, its scroll bar is the one an edit sized exactly from the start has.
TEST(EntryEditTest, TheScrollBarIsSizedExactlyOnceTheWindowIsPainted) {
    EntryEdit exact;
    EntryEdit deferred;
    deferred.SizeScrollBarAfterFirstPaint();
    for (EntryEdit* edit : {&exact, &deferred}) {
        edit->SetWritable(false);
        edit->resize(200, 100);
        edit->SetWindowText(LongText());
        edit->show();
    }
    EXPECT_TRUE(EndLaidOut(exact));
    EXPECT_FALSE(EndLaidOut(deferred));

    for (EntryEdit* edit : {&exact, &deferred})
        edit->FirstPainted();
    EXPECT_TRUE(EndLaidOut(deferred));
    EXPECT_EQ(deferred.verticalScrollBar()->maximum(), exact.verticalScrollBar()->maximum());
    EXPECT_EQ(deferred.verticalScrollBar()->pageStep(), exact.verticalScrollBar()->pageStep());
    // Scrolled to the end, the last line sits at the bottom, not in the middle.
    EXPECT_FALSE(deferred.centerOnScroll());
}

} // namespace
} // namespace koyo
