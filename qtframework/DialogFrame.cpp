#include "qtframework/DialogFrame.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace koyo {
namespace {

constexpr Qt::WindowFlags kDialogFrame = Qt::Dialog | Qt::CustomizeWindowHint |
                                         Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowCloseButtonHint;

// What the frame needs beside the title's text: the icon, the close button
// and some room; the frame's font may be a little larger than the dialog's.
int TitleWidth(const QWidget& dialog) {
    constexpr int kFrameRoom = 120;
    return QFontMetrics(QApplication::font()).horizontalAdvance(dialog.windowTitle()) * 5 / 4 +
           kFrameRoom;
}

// A dialog of a fixed size takes its width from its layout, so the layout
// is given the width.
void KeepWidth(QDialog& dialog, int width) {
    if (auto* column = qobject_cast<QVBoxLayout*>(dialog.layout()))
        column->addStrut(width);
    else
        dialog.setMinimumWidth(std::max(dialog.minimumWidth(), width));
}

} // namespace

bool DialogFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Polish)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (dialog == nullptr || !dialog->isWindow() || dialog->windowType() != Qt::Dialog ||
        dialog->windowFlags().testFlag(Qt::FramelessWindowHint))
        return false;
    if (dialog->windowFlags() != kDialogFrame)
        dialog->setWindowFlags(kDialogFrame);
    KeepWidth(*dialog, TitleWidth(*dialog));
    return false;
}

} // namespace koyo
