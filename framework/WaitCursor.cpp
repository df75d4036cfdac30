/*
 * Counts the live WaitCursor objects, so that only the outermost one calls the hook's Begin and
 * End.
 */
#include "framework/WaitCursor.h"

namespace koyo {
namespace {
WaitCursorHook* g_hook = nullptr;
int g_depth = 0;
} // namespace

void SetWaitCursorHook(WaitCursorHook* hook) { g_hook = hook; }

WaitCursor::WaitCursor() {
    if (g_depth++ == 0 && g_hook)
        g_hook->Begin();
}

WaitCursor::~WaitCursor() {
    if (--g_depth == 0 && g_hook)
        g_hook->End();
}

} // namespace koyo
