#pragma once

#include <thread>

namespace koyo {

// Loads fontconfig's configuration and its list of the installed fonts on a
// second core while the application connects to the display. Qt asks for
// them when the window's first font is made, and reading them is the most
// expensive step of a start: a quarter to a third of the instructions
// before the window appears. Wait() before the first font (or anything else of fontconfig);
// the destructor waits too. Where there is no fontconfig, it does nothing.
//
// The thread touches the process's locale and environment only by reading
// them, and the application object changes both while it is made: the
// locale is set here first, to what the application sets it to again, and
// the one variable the display connection removes (the desktop's startup
// id) is moved to the end of the environment, where removing it moves no
// other variable the thread might be reading.
class FontConfigWarmUp {
public:
    FontConfigWarmUp();
    ~FontConfigWarmUp();
    FontConfigWarmUp(const FontConfigWarmUp&) = delete;
    FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

    void Wait();

private:
    std::thread m_thread;
};

// Moves the environment variable to the end of the environment, keeping its
// value; a variable that is not set stays unset. Only while one thread runs.
void MoveToEndOfEnvironment(const char* name);

} // namespace koyo
