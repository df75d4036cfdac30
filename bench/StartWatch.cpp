// StartWatch [--settle MS] -- PROGRAM [ARGS...]
//
// Starts the program on the X display of $DISPLAY and prints two numbers:
// the seconds from the start to the moment its first top-level window is
// mapped, and the peak resident memory of the process in kilobytes, taken
// when it is ended MS milliseconds (default 1000) after that map. Waiting
// on the X server's map event, not polling, keeps the time exact.
#include <xcb/xcb.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

struct XcbClose {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

// Whether one of the waiting events maps a top-level window of any client.
bool TopLevelMapped(xcb_connection_t* connection, xcb_window_t root) {
    bool mapped = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection)) {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(event);
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY && map->event == root &&
            !map->override_redirect)
            mapped = true;
        std::free(event);
    }
    return mapped;
}

// Until the program maps its first top-level window; false when it ends
// first (ended is then set) or takes longer than a minute.
bool WaitForTopLevelMap(xcb_connection_t* connection, xcb_window_t root, pid_t child,
                        bool& ended) {
    pollfd watched{xcb_get_file_descriptor(connection), POLLIN, 0};
    const Clock::time_point limit = Clock::now() + std::chrono::minutes(1);
    while (Clock::now() < limit) {
        if (poll(&watched, 1, 100) > 0 && TopLevelMapped(connection, root))
            return true;
        ended = waitpid(child, nullptr, WNOHANG) == child;
        if (ended || xcb_connection_has_error(connection))
            return false;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    int settleMs = 1000;
    int first = 1;
    if (first + 1 < argc && std::strcmp(argv[first], "--settle") == 0) {
        settleMs = std::atoi(argv[first + 1]);
        first += 2;
    }
    if (first < argc && std::strcmp(argv[first], "--") == 0)
        ++first;
    if (first >= argc) {
        std::fprintf(stderr, "usage: StartWatch [--settle MS] -- PROGRAM [ARGS...]\n");
        return 2;
    }
    std::unique_ptr<xcb_connection_t, XcbClose> connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get())) {
        std::fprintf(stderr, "StartWatch: no X display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Checked, so the watch is in place before the program starts.
    if (xcb_generic_error_t* error = xcb_request_check(
            connection.get(), xcb_change_window_attributes_checked(connection.get(), root,
                                                                   XCB_CW_EVENT_MASK, &mask))) {
        std::free(error);
        std::fprintf(stderr, "StartWatch: cannot watch the root window\n");
        return 1;
    }
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::_Exit(127);
    }
    if (child < 0)
        return 1;
    bool ended = false;
    const bool mapped = WaitForTopLevelMap(connection.get(), root, child, ended);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (ended) {
        std::fprintf(stderr, "StartWatch: %s ended before it showed a window\n", argv[first]);
        return 1;
    }
    if (mapped)
        std::this_thread::sleep_for(std::chrono::milliseconds(settleMs));
    kill(child, SIGKILL);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!mapped)
        return 1;
    std::printf("%.4f %ld\n", seconds, usage.ru_maxrss);
    return 0;
}
