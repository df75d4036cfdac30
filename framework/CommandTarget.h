#pragma once

#include <string>

namespace koyo {

// How a menu item or toolbar button of a command looks right now.
struct CommandState {
    bool enabled = true;
    bool checked = false;
};

// Something that handles commands by id: a view, the document, the frame,
// the application.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    // Carries the command out; false when this target does not handle it.
    virtual bool OnCommand(unsigned id) = 0;
    // Fills the state of a command this target handles; false otherwise.
    virtual bool OnUpdateCommand(unsigned id, CommandState& state) = 0;
};

} // namespace koyo
