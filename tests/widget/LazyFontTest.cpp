/*
 * Checks that a font wrapped with its maker is built when it is first taken as a QFont, and that
 * later takers get a reference to that same object.
 */
#include "qtframework/LazyFont.h"

#include <gtest/gtest.h>

namespace koyo {
namespace {

TEST(LazyFontTest, IsMadeOnceWhenFirstTakenAndReadsAsItsFont) {
    int made = 0;
    const LazyFont lazy([&made] {
        ++made;
        QFont font(QStringLiteral("IPAPGothic"));
        font.setPixelSize(15);
        return font;
    });
    EXPECT_EQ(made, 0);
    const QFont& taken = lazy;
    EXPECT_EQ(taken.pixelSize(), 15);
    EXPECT_EQ(QFont(lazy), taken);
    EXPECT_EQ(&lazy.Font(), &taken); // one font, shared by every taker
    EXPECT_EQ(made, 1);
    EXPECT_EQ(LazyFont().Font(), QFont());
}

} // namespace
} // namespace koyo
