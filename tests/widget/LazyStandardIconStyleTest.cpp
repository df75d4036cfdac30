/*
 * Checks that the style which puts off making some icons hands out the same pixels as the plain
 * style of the same name. Both are built from the application's current style name, asked for the
 * same icon with the same option, and compared at two sizes.
 */
#include "qtframework/LazyStandardIconStyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QStyleFactory>
#include <QStyleOption>

#include <memory>

namespace koyo {
namespace {

// The deferred extension icons look as the base style's own, in both
// directions; other icons are the base style's unchanged.
TEST(LazyStandardIconStyleTest, IconsAreThoseOfTheBaseStyle) {
    const QString name = QApplication::style()->name();
    const LazyStandardIconStyle lazy(name);
    // The factory hands ownership to its caller and returns null for a name it does not know,
    // hence the smart pointer and the assertion.
    const std::unique_ptr<QStyle> base(QStyleFactory::create(name));
    ASSERT_NE(base, nullptr);
    const struct {
        QStyle::StandardPixmap icon;
        Qt::LayoutDirection direction;
    } cases[] = {
        {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::LeftToRight},
        {QStyle::SP_ToolBarHorizontalExtensionButton, Qt::RightToLeft},
        {QStyle::SP_ToolBarVerticalExtensionButton, Qt::LeftToRight},
        {QStyle::SP_MessageBoxWarning, Qt::LeftToRight},
    };
    for (const auto& c : cases) {
        QStyleOption option;
        option.direction = c.direction;
        const QIcon shown = lazy.standardIcon(c.icon, &option, nullptr);
        const QIcon expected = base->standardIcon(c.icon, &option, nullptr);
        for (const QSize size : {QSize(16, 16), QSize(24, 24)})
            EXPECT_EQ(shown.pixmap(size).toImage(), expected.pixmap(size).toImage())
                << c.icon << " " << c.direction << " " << size.width();
    }
}

} // namespace
} // namespace koyo
