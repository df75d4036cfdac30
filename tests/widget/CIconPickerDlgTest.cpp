/*
 * Tests the popup in which one of twelve marks is picked by mouse. Positions come from the same
 * layout functions that give the icon rectangles and highlight frames, so the tests hold no pixel
 * table of their own. Events go to the child widget under the point, or to the popup itself when
 * there is none. A picked mark n closes the popup with n * 256, while gaps, Escape, the button and
 * clicks outside give their own results.
 */
#include "app/CIconPickerDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace koyo {
namespace {

QPoint Centre(const PixelRect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

class CIconPickerDlgTest : public testing::Test {
protected:
    // Twelve plain icons of distinct colours, named "mark 1" .. "mark 12".
    static CIconPickerDlg* MakePicker() {
        QList<QIcon> icons;
        QStringList names;
        for (int n = 1; n <= kPickerMarks; ++n) {
            QPixmap pixmap(kPickerIconSize, kPickerIconSize);
            // A step of 25 in hue keeps the colours apart: mark 12 gets 300, still below the full
            // circle of 360.
            pixmap.fill(QColor::fromHsv(n * 25, 200, 200));
            icons << QIcon(pixmap);
            names << QStringLiteral("mark %1").arg(n);
        }
        return new CIconPickerDlg(icons, names);
    }

    void SetUp() override { Open(); }
    // A fresh popup at (20, 30) on the screen.
    void Open() {
        // Replacing the pointer destroys the earlier popup, so each opening starts without an old
        // result or highlight.
        picker.reset(MakePicker());
        picker->SetPosition({20, 30});
        picker->show();
    }

    // The widget the pointer is over at a point of the popup, and the point in it.
    QWidget* Under(QPoint& pos) {
        QWidget* child = picker->childAt(pos);
        if (!child)
            return picker.get();
        pos = child->mapFrom(picker.get(), pos);
        return child;
    }
    void SendMouse(QEvent::Type type, QPoint pos, Qt::MouseButton button) {
        QWidget* target = Under(pos);
        // As in Qt's own events, the pressed button counts as held during the press but no longer
        // during its release.
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? button : Qt::NoButton;
        QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    }
    void MoveTo(QPoint pos) { SendMouse(QEvent::MouseMove, pos, Qt::NoButton); }
    void ClickAt(QPoint pos) {
        SendMouse(QEvent::MouseButtonPress, pos, Qt::LeftButton);
        // The popup may already close on the press, and a hidden popup must not get the release.
        if (picker->isVisible())
            SendMouse(QEvent::MouseButtonRelease, pos, Qt::LeftButton);
    }
    // Whether both highlight frames of the mark are drawn in the dark colour.
    bool Framed(int mark) {
        const QImage image = picker->grab().toImage();
        const QColor dark = picker->palette().color(QPalette::ButtonText);
        // Samples the middle of all four sides of each frame, and one wrong pixel is enough to say
        // no. The right and bottom edges are exclusive, hence the - 1.
        for (const PixelRect& f : PickerHighlightFrames(mark)) {
            const int midY = (f.top + f.bottom) / 2, midX = (f.left + f.right) / 2;
            for (QPoint p : {QPoint(f.left, midY), QPoint(f.right - 1, midY), QPoint(midX, f.top),
                             QPoint(midX, f.bottom - 1)})
                if (image.pixelColor(p) != dark)
                    return false;
        }
        return true;
    }

    std::unique_ptr<CIconPickerDlg> picker;
};

TEST_F(CIconPickerDlgTest, ClickingMarkNGivesNTimes256) {
    for (int n = 1; n <= kPickerMarks; ++n) {
        // A click closes the popup, so each mark needs a new one.
        Open();
        const QPoint centre = Centre(PickerIconRect(n));
        ClickAt(centre);
        EXPECT_FALSE(picker->isVisible()) << n;
        // Mark 3, for example, gives 768.
        EXPECT_EQ(picker->result(), n * 256) << n;
    }
}

TEST_F(CIconPickerDlgTest, MarksInPickingOrderWithTheirNames) {
    for (int n = 1; n <= kPickerMarks; ++n) {
        QPoint pos = Centre(PickerIconRect(n));
        // The cast yields null if the widget under the icon's centre is not a label, and the
        // assertion then stops before it is used.
        auto* label = qobject_cast<QLabel*>(Under(pos));
        ASSERT_NE(label, nullptr) << n;
        EXPECT_EQ(label->toolTip(), QStringLiteral("mark %1").arg(n));
        EXPECT_EQ(label->pixmap().toImage().pixel(0, 0), QColor::fromHsv(n * 25, 200, 200).rgb());
    }
}

TEST_F(CIconPickerDlgTest, ClickBetweenMarksChoosesNothing) {
    // Three pixels right of mark 3 lies in the gap before the next mark. That click closes the
    // popup too, but with kPickerNoIcon and not kPickerCancel.
    ClickAt({PickerIconRect(3).right + 3, Centre(PickerIconRect(3)).y()});
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->result(), kPickerNoIcon);
}

TEST_F(CIconPickerDlgTest, CancelResults) {
    // Escape.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(picker.get(), &escape);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->result(), kPickerCancel);

    // The button "やめ".
    Open();
    auto* cancel = picker->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), QStringLiteral("やめ"));
    cancel->click();
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->result(), kPickerCancel);

    // A click outside the popup.
    Open();
    // The point is 10 pixels beyond the right edge, so no child is found and the popup itself
    // receives the press.
    ClickAt({picker->width() + 10, 5});
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->result(), kPickerCancel);
}

TEST_F(CIconPickerDlgTest, HighlightFollowsThePointer) {
    EXPECT_EQ(picker->HighlightedMark(), 0);
    MoveTo(Centre(PickerIconRect(3)));
    EXPECT_EQ(picker->HighlightedMark(), 3);
    EXPECT_TRUE(Framed(3));

    MoveTo(Centre(PickerIconRect(4)));
    EXPECT_EQ(picker->HighlightedMark(), 4);
    EXPECT_TRUE(Framed(4));
    EXPECT_FALSE(Framed(3));

    MoveTo({PickerIconRect(4).right + 4, Centre(PickerIconRect(4)).y()});
    // Marks count from 1, which leaves 0 to mean that none is highlighted.
    EXPECT_EQ(picker->HighlightedMark(), 0);
    EXPECT_FALSE(Framed(4));

    MoveTo(Centre(PickerIconRect(12)));
    EXPECT_TRUE(Framed(12));
}

TEST_F(CIconPickerDlgTest, OpensAtItsPositionAndStaysOnTheScreen) {
    EXPECT_EQ(picker->pos(), QPoint(20, 30));
    EXPECT_TRUE(picker->windowFlags().testFlag(Qt::Popup));

    const QRect screen = picker->screen()->availableGeometry();
    picker->hide();
    // Placing the top-left corner at the screen's last pixel would put nearly all of the popup off
    // the screen. It has to be moved back until the two bottom-right corners meet.
    picker->SetPosition(screen.bottomRight());
    picker->show();
    EXPECT_EQ(picker->frameGeometry().bottomRight(), screen.bottomRight());
}

TEST_F(CIconPickerDlgTest, PositionBesideAMark) {
    QWidget pane;
    pane.setGeometry(100, 120, 200, 100);
    QLabel mark(&pane);
    mark.setGeometry(8, 23, 32, 32);
    pane.show();
    const QPoint markOnScreen = mark.mapToGlobal(QPoint(0, 0));
    // The popup goes 6 pixels right of the 32 pixel wide mark and 3 above its top. With the mark
    // at (108, 143) on the screen, that is (146, 140).
    EXPECT_EQ(CIconPickerDlg::PositionBeside(mark), markOnScreen + QPoint(32 + 6, -3));
}

} // namespace
} // namespace koyo
