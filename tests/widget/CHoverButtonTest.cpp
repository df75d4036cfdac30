/*
 * Checks a flat image button that raises its edge under the mouse and sinks it while pressed.
 * Mouse events are built by hand and sent straight to the button, so the real pointer plays no
 * part. The drawn state is read from one corner pixel of a grabbed picture and compared with the
 * palette's light and dark colours. Hover state and click count are checked beside it, since a
 * release outside must end the hover without a click.
 */
#include "app/CHoverButton.h"
#include "app/SharedResources.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>

namespace koyo {
namespace {

class CHoverButtonTest : public testing::Test {
protected:
    CHoverButtonTest() : button(QCursor(Qt::PointingHandCursor), &owner) {
        EXPECT_TRUE(button.LoadMappedBitmaps(SharedResources::ImagePath("fir-three"),
                                             SharedResources::ImagePath("fir-three-pressed")));
        button.setGeometry(10, 10, 24, 20);
        QObject::connect(&button, &QAbstractButton::clicked, [this] { ++clicks; });
        owner.resize(100, 60);
        owner.show();
    }

    void Send(QEvent::Type type, QPoint pos, Qt::MouseButtons held) {
        // Qt expects NoButton as the cause of a move; buttons held during a drag are passed
        // separately in held.
        const Qt::MouseButton button_ = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, pos, button.mapToGlobal(pos), button_, held, Qt::NoModifier);
        QApplication::sendEvent(&button, &event);
    }
    void Move(QPoint pos) { Send(QEvent::MouseMove, pos, Qt::NoButton); }
    void Press(QPoint pos) { Send(QEvent::MouseButtonPress, pos, Qt::LeftButton); }
    void Release(QPoint pos) { Send(QEvent::MouseButtonRelease, pos, Qt::NoButton); }
    // The colour of the button's top-left pixel: the bevel's upper-left edge.
    QRgb Corner() { return button.grab().toImage().pixel(0, 0); }

    QRgb Light() const { return button.palette().color(QPalette::Light).rgb(); }
    QRgb Dark() const { return button.palette().color(QPalette::Dark).rgb(); }

    // The owner is declared before the button, so the button is destroyed first and leaves its
    // parent. In the opposite order the owner would delete a child that is a member and not on the
    // heap.
    QWidget owner;
    CHoverButton button;
    int clicks = 0;
    const QPoint inside{12, 10};
    // The button is 24 pixels wide, so x = 40 lies outside it, while inside is its centre.
    const QPoint outside{40, 10};
};

TEST_F(CHoverButtonTest, FlatUntilTheMouseComesAndGoes) {
    EXPECT_EQ(button.sizeHint(), QSize(24, 20));
    EXPECT_FALSE(button.IsHover());
    EXPECT_NE(Corner(), Light());

    Move(inside);
    EXPECT_TRUE(button.IsHover());
    EXPECT_EQ(Corner(), Light()); // raised

    Move(outside);
    EXPECT_FALSE(button.IsHover());
    EXPECT_NE(Corner(), Light());

    Move(inside);
    button.ResetHover(); // the owner lost the focus
    EXPECT_FALSE(button.IsHover());
}

TEST_F(CHoverButtonTest, ClickInsideKeepsTheHover) {
    Move(inside);
    Press(inside);
    EXPECT_EQ(Corner(), Dark()); // sunken while pressed
    Release(inside);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(button.IsHover());
    EXPECT_EQ(Corner(), Light());
}

TEST_F(CHoverButtonTest, ReleaseOutsideIsNoClick) {
    Move(inside);
    Press(inside);
    // A drag with the left button still down; Move would send it with no button held.
    Send(QEvent::MouseMove, outside, Qt::LeftButton);
    Release(outside);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button.IsHover());
    EXPECT_NE(Corner(), Light());
}

TEST_F(CHoverButtonTest, HandCursorAndImages) {
    EXPECT_EQ(button.cursor().shape(), Qt::PointingHandCursor);
    CHoverButton other{QCursor(Qt::PointingHandCursor)};
    EXPECT_FALSE(other.LoadMappedBitmaps(SharedResources::ImagePath("missing")));
    // The first image exists and only the pressed one is missing, yet the whole load has to fail.
    EXPECT_FALSE(other.LoadMappedBitmaps(SharedResources::ImagePath("product-name-shadow"),
                                         SharedResources::ImagePath("missing")));
    EXPECT_TRUE(other.LoadMappedBitmaps(SharedResources::ImagePath("product-name-shadow"),
                                        SharedResources::ImagePath("product-name")));
    // The preferred size follows the loaded images, as 24 x 20 did for the fixture's button.
    EXPECT_EQ(other.sizeHint(), QSize(96, 24));
}

} // namespace
} // namespace koyo
