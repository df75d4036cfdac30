#pragma once

#include "qtframework/WarmUpThread.h"

namespace koyo {

// Connects Qt to the desktop's session bus on a second thread while the
// main window is built. Qt connects when a widget first tells the
// accessibility bridge of a change (the status bar's first text), and the
// main thread waits for that connection there: for the bus's answers, or
// where no bus runs for Qt's attempt to start one in a forked process,
// 3-5 ms of a start on a quiet machine. The main thread asking for the bus
// while the thread connects waits for the same connection. Made after the
// application object, which the connection belongs to. Where Qt has no
// D-Bus, there is no work.
WarmUpThread WarmUpSessionBus();

} // namespace koyo
