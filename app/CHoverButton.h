#pragma once

#include <QAbstractButton>
#include <QPixmap>

#include <array>

namespace koyo {

// A push button that shows an image instead of a face and a frame: flat
// while the mouse is elsewhere, with a raised one-pixel bevel while the mouse
// is over it, sunken while it is pressed, and with the pointing-hand cursor
// over it. A click emits clicked() as any push button does.
class CHoverButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit CHoverButton(const QCursor& handCursor, QWidget* parent = nullptr);

    // Loads the images for the normal, pressed, focused and disabled looks
    // (empty: none, the normal image stands in) with the system colours of
    // now; they keep those colours when the desktop's colours change later.
    // False when the normal image or any other one named cannot be loaded.
    bool LoadMappedBitmaps(const QString& normal, const QString& pressed = {},
                           const QString& focused = {}, const QString& disabled = {});
    // Clears the hover look; the owner calls it when it loses the focus.
    void ResetHover();
    bool IsHover() const { return m_bHover != 0; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    enum Look { Normal, Pressed, Focused, Disabled };

    const QPixmap& ImageFor(Look look) const;
    void SetHover(int hover);

    // 1 while the mouse is over the button.
    int m_bHover = 0;
    std::array<QPixmap, 4> m_bitmaps;
};

} // namespace koyo
