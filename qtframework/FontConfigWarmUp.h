#pragma once

#include "qtframework/WarmUpThread.h"

namespace koyo {

// Loads fontconfig's configuration and its list of the installed fonts on a
// second core while the application connects to the display. Qt asks for
// them when the window's first font is made, and reading them is the most
// expensive step of a start: a quarter to a third of the instructions
// before the window appears. Made before the application object; wait for
// it before the first font (or anything else of fontconfig). Where there is
// no fontconfig, there is no work.
//
// The thread touches the process's locale and environment only by reading
// them, and the application object changes both while it is made: the
// locale is set here first, to what the application sets it to again, and
// the one variable the display connection removes (the desktop's startup
// id) is moved to the end of the environment, where removing it moves no
// other variable the thread might be reading.
WarmUpThread WarmUpFontConfig();

// Moves the environment variable to the end of the environment, keeping its
// value; a variable that is not set stays unset. Only while one thread runs.
void MoveToEndOfEnvironment(const char* name);

} // namespace koyo
