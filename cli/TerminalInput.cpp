/*
 * Asks for a line on the terminal itself, opened by name, so it works while standard input is a
 * pipe or a file. Both versions show the prompt, turn echo off, read through ReadLine and put the
 * former mode back before closing.
 */
#include "cli/TerminalInput.h"

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace koyo::cli {
namespace {

// Reads one line from a stream, without its line end.
std::optional<std::string> ReadLine(std::FILE* stream) {
    std::string line;
    for (int c = std::fgetc(stream); c != EOF; c = std::fgetc(stream)) {
        if (c == '\n')
            return line;
        line += static_cast<char>(c);
    }
    // Text cut off by the end of input still counts: "ab" without a line end gives "ab", a lone
    // line end gives an empty line, and nothing at all gives nullopt.
    if (line.empty())
        return std::nullopt;
    return line;
}

} // namespace

#ifdef _WIN32

bool StandardInputIsTerminal() { return _isatty(_fileno(stdin)) != 0; }

std::optional<std::string> ReadHiddenLine(std::string_view prompt) {
    std::FILE* in = std::fopen("CONIN$", "r");
    std::FILE* out = std::fopen("CONOUT$", "w");
    if (!in || !out) {
        if (in)
            std::fclose(in);
        if (out)
            std::fclose(out);
        return std::nullopt;
    }
    std::fwrite(prompt.data(), 1, prompt.size(), out);
    std::fflush(out);
    HANDLE console = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(in)));
    DWORD mode = 0;
    const bool hidden = GetConsoleMode(console, &mode) &&
                        SetConsoleMode(console, mode & ~static_cast<DWORD>(ENABLE_ECHO_INPUT));
    std::optional<std::string> line = ReadLine(in);
    // The mode is restored only if it was read and changed; otherwise `mode` holds nothing worth
    // setting.
    if (hidden)
        SetConsoleMode(console, mode);
    if (line && !line->empty() && line->back() == '\r')
        line->pop_back();
    // The Enter key was not echoed, so the cursor is still on the prompt's line.
    std::fputs("\n", out);
    std::fclose(in);
    std::fclose(out);
    return line;
}

#else

bool StandardInputIsTerminal() { return ::isatty(STDIN_FILENO) != 0; }

std::optional<std::string> ReadHiddenLine(std::string_view prompt) {
    std::FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty)
        return std::nullopt;
    std::fwrite(prompt.data(), 1, prompt.size(), tty);
    // Shows the prompt, and C requires a flush between writing and reading on one stream.
    std::fflush(tty);
    const int fd = ::fileno(tty);
    termios saved{};
    const bool hidden = ::tcgetattr(fd, &saved) == 0;
    if (hidden) {
        termios quiet = saved;
        quiet.c_lflag &= static_cast<tcflag_t>(~ECHO);
        // The line end is still echoed, so later output starts on a new line.
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(fd, TCSAFLUSH, &quiet);
    }
    std::optional<std::string> line = ReadLine(tty);
    // The settings belong to the terminal and would outlast this program.
    if (hidden)
        ::tcsetattr(fd, TCSAFLUSH, &saved);
    std::fclose(tty);
    return line;
}

#endif

} // namespace koyo::cli
