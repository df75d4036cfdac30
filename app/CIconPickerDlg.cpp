/*
 * Lays out and runs the mark picker popup, taking its rectangles and hit tests from the picker
 * layout functions. Moving the mouse updates m_nHighlighted, which paintEvent frames, and a left
 * click ends the dialog with a result code. SetPosition must be called before the popup is shown,
 * because showEvent reads the position and fits it to the screen.
 */
#include "app/CIconPickerDlg.h"

#include "app/SharedResources.h"
#include "qtframework/QtGeometry.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <qdrawutil.h>

namespace koyo {
namespace {


// A one-pixel line along the inside of the rectangle's border.
void FrameRect(QPainter& painter, const PixelRect& r, const QColor& color) {
    // right and bottom lie just outside the rectangle: with left 10 and right 20 the side lines
    // fall on columns 10 and 19.
    painter.fillRect(r.left, r.top, r.Width(), 1, color);
    painter.fillRect(r.left, r.bottom - 1, r.Width(), 1, color);
    painter.fillRect(r.left, r.top, 1, r.Height(), color);
    painter.fillRect(r.right - 1, r.top, 1, r.Height(), color);
}

QList<QIcon> MarkIcons(const SharedResources& resources, MarkKind kind) {
    // Element 0 is skipped, so mark n ends up at index n - 1, as in MarkNames. The resource array
    // must not be empty.
    const auto& icons = resources.MarkIcons(kind);
    return QList<QIcon>(icons.begin() + 1, icons.end());
}

QStringList MarkNames(const SharedResources& resources, MarkKind kind) {
    QStringList names;
    for (int n = 1; n <= kPickerMarks; ++n)
        names << resources.MarkName(kind, n);
    return names;
}

} // namespace

CIconPickerDlg::CIconPickerDlg(const QList<QIcon>& icons, const QStringList& names,
                               QWidget* parent)
    : QDialog(parent, Qt::Popup) {
    const PixelRect client = PickerClientRect();
    setFixedSize(client.Width(), client.Height());
    setMouseTracking(true);

    for (int n = 1; n <= kPickerMarks; ++n) {
        QLabel* icon = new QLabel(this);
        icon->setGeometry(ToQRect(PickerIconRect(n)));
        // Qt drops a pointer move over a child that does not track the mouse;
        // tracking makes the label pass it on to the popup, which highlights.
        icon->setMouseTracking(true);
        // Either list may be shorter than the number of marks; the labels left over stay without
        // an image or a tool tip.
        if (n <= icons.size())
            icon->setPixmap(icons[n - 1].pixmap(QSize(kPickerIconSize, kPickerIconSize),
                                                devicePixelRatio()));
        if (n <= names.size())
            icon->setToolTip(names[n - 1]);
        m_icons[n - 1] = icon;
    }

    auto* cancel = new QPushButton(QStringLiteral("やめ"), this);
    cancel->setGeometry(ToQRect(PickerCancelRect()));
    connect(cancel, &QPushButton::clicked, this, &CIconPickerDlg::reject);
}

CIconPickerDlg::CIconPickerDlg(const SharedResources& resources, MarkKind kind,
                               QWidget* parent)
    : CIconPickerDlg(MarkIcons(resources, kind), MarkNames(resources, kind), parent) {}

void CIconPickerDlg::SetPosition(const QPoint& screenPosition) { m_position = screenPosition; }

QPoint CIconPickerDlg::PositionBeside(const QWidget& mark) {
    const PixelPoint p =
        PickerPosition(ToPixelRect(QRect(mark.mapToGlobal(QPoint(0, 0)), mark.size())));
    return QPoint(p.x, p.y);
}

// Escape and the button both come through here. The plain QDialog code for rejection is 0, which
// here already means a click beside the marks, so cancelling needs its own value.
void CIconPickerDlg::reject() { done(kPickerCancel); }

void CIconPickerDlg::showEvent(QShowEvent* event) {
    const QScreen* screen = QGuiApplication::screenAt(m_position);
    // screenAt gives null when the position lies on no screen; the popup's own screen is used
    // then.
    if (!screen)
        screen = this->screen();
    const PixelPoint p = KeepOnScreen({m_position.x(), m_position.y()}, width(), height(),
                                      ToPixelRect(screen->availableGeometry()));
    // The move comes before the base class call, using the fixed size set in the constructor.
    move(p.x, p.y);
    QDialog::showEvent(event);
}

void CIconPickerDlg::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Without a caption the popup needs its own edge to stand out.
    qDrawWinPanel(&painter, rect(), palette(), false);
    if (m_nHighlighted == 0)
        return;
    const QColor dark = palette().color(QPalette::ButtonText);
    for (const PixelRect& frame : PickerHighlightFrames(m_nHighlighted))
        FrameRect(painter, frame, dark);
}

void CIconPickerDlg::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int mark = PickerMarkAt({pos.x(), pos.y()});
    if (mark != m_nHighlighted) {
        m_nHighlighted = mark;
        update();
    }
    QDialog::mouseMoveEvent(event);
}

void CIconPickerDlg::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    // A popup also receives presses outside itself, with positions beyond its rect. Presses on the
    // icon labels are passed up to here, while the cancel button handles its own.
    if (event->button() != Qt::LeftButton)
        QDialog::mousePressEvent(event);
    else if (!rect().contains(pos))
        reject(); // a click outside the popup
    else
        done(PickerResultAt({pos.x(), pos.y()}));
}

} // namespace koyo
