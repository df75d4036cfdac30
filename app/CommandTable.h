#pragma once

#include "framework/CommandCatalogue.h"

namespace koyo {

// The diary's command catalogue: its commands with prompts and tool tips, the
// main menu, the accelerator keys and the toolbar.
const CommandCatalogue& KoyoCommands();

} // namespace koyo
