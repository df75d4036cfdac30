#pragma once

#include "framework/WaitCursor.h"

namespace koyo {

// Shows the busy cursor over the whole application.
class QtWaitCursor : public WaitCursorHook {
public:
    void Begin() override;
    void End() override;
};

} // namespace koyo
