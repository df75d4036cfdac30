#pragma once

namespace koyo {

// What shows the busy cursor; the application installs one, the core and
// the tests run without.
class WaitCursorHook {
public:
    virtual ~WaitCursorHook() = default;
    virtual void Begin() = 0;
    virtual void End() = 0;
};

void SetWaitCursorHook(WaitCursorHook* hook);

// Shows the busy cursor for its lifetime; nested objects show it once.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace koyo
