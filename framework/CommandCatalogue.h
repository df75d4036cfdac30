#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// The command vocabulary of an application as data: every command with its
// status prompt and tool tip, the main menu, the accelerator keys and the
// toolbar. The application hands its catalogue to the framework, which
// builds actions, menus and buttons from it alone. Texts are UTF-8.
namespace koyo {

// Commands first..last share a prompt (shown in the status bar while the
// item or button is pointed at) and a tool tip; both are empty for commands
// that have no string. check: the item shows the check mark, and its button
// the pressed state, that the command's update handler sets.
struct CommandInfo {
    unsigned first;
    unsigned last;
    std::string_view prompt;
    std::string_view toolTip;
    bool check = false;
};

enum class MenuItemKind { Command, Separator, RecentFiles };

// A menu item; text holds the shown accelerator after a tab. RecentFiles is
// the greyed placeholder (its id the first recent-file command) that the
// recent diaries replace.
struct MenuItem {
    MenuItemKind kind;
    unsigned id = 0;
    std::string_view text;
};

struct MenuInfo {
    std::string_view title;
    std::span<const MenuItem> items;
};

// A key and its command; keys in the portable form of key sequences
// ("Ctrl+Alt+A", "Shift+Ins", "Alt+Backspace").
struct Accelerator {
    std::string keys;
    unsigned id;
};

// A toolbar button: its command and image name; id 0 is a separator.
struct ToolButton {
    unsigned id;
    std::string_view image;
};

struct CommandCatalogue {
    std::span<const CommandInfo> commands;
    std::span<const MenuInfo> menu;
    std::span<const Accelerator> accelerators;
    std::span<const ToolButton> toolBar;

    // The row of a command id; nullptr for an id no command has.
    const CommandInfo* Find(unsigned id) const;
    // Every command id of the catalogue, each once.
    std::vector<unsigned> Ids() const;
};

} // namespace koyo
