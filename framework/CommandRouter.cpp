/*
 * Asks the targets in slot order and stops at the first that answers true; empty slots are
 * skipped.
 */
#include "framework/CommandRouter.h"

namespace koyo {

bool CommandRouter::Route(unsigned id) const {
    for (CommandTarget* target : m_targets)
        if (target && target->OnCommand(id))
            return true;
    return false;
}

CommandState CommandRouter::Update(unsigned id) const {
    for (CommandTarget* target : m_targets) {
        // Fresh for each target, so values left by one that declined are dropped.
        CommandState state;
        if (target && target->OnUpdateCommand(id, state))
            return state;
    }
    return CommandState{false, false};
}

} // namespace koyo
