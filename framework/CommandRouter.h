#pragma once

#include "framework/CommandTarget.h"

#include <array>

namespace koyo {

// Sends a command to the active view, the document, the frame and the
// application, in that order, until one handles it; update requests take the
// same way. A command no target handles is disabled.
class CommandRouter {
public:
    enum Slot { ActiveView, Document, Frame, Application };

    void SetTarget(Slot slot, CommandTarget* target) { m_targets[slot] = target; }
    CommandTarget* Target(Slot slot) const { return m_targets[slot]; }

    bool Route(unsigned id) const;
    CommandState Update(unsigned id) const;

private:
    std::array<CommandTarget*, 4> m_targets{};
};

} // namespace koyo
