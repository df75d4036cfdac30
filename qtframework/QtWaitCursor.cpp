/*
 * Pushes and pops Qt's override cursor, so each Begin needs its End.
 */
#include "qtframework/QtWaitCursor.h"

#include <QApplication>

namespace koyo {

void QtWaitCursor::Begin() { QApplication::setOverrideCursor(Qt::WaitCursor); }

void QtWaitCursor::End() { QApplication::restoreOverrideCursor(); }

} // namespace koyo
