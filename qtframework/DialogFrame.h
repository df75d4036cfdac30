#pragma once

#include <QObject>

namespace koyo {

// Gives every dialog and message box of the application a frame with its
// title and a close button only, as dialogs have on the desktop: a dialog
// is neither minimized nor maximized apart from its window. The dialog is
// made wide enough for the frame to show its whole title. Installed once on
// the application; popups and frameless windows keep their own look.
class DialogFrame : public QObject {
    Q_OBJECT

public:
    explicit DialogFrame(QObject* parent = nullptr) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace koyo
