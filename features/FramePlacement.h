#pragma once

#include "features/PixelRect.h"
#include "features/RowLayout.h"

#include <optional>
#include <string>
#include <string_view>

namespace koyo {

class SettingsStore;

// Where the main frame keeps its placement in the settings store.
inline constexpr std::string_view kFrameSection = "Settings";
inline constexpr std::string_view kWindowPosValue = "WindowPos";
inline constexpr std::string_view kPaneStyleValue = "PaneStyle";

// The frame's window placement in the form "WindowPos" stores it: the fields
// of the Windows placement record, so a settings store moved between systems
// keeps its meaning.
struct WindowPlacement {
    static constexpr unsigned kRestoreToMaximized = 2; // flag
    static constexpr unsigned kShowNormal = 1;         // show commands
    static constexpr unsigned kShowMinimized = 2;
    static constexpr unsigned kShowMaximized = 3;

    unsigned flags = 0;
    unsigned showCmd = kShowNormal;
    int minX = -1; // minimized and maximized positions: not used here, kept
    int minY = -1; // as "not set"
    int maxX = -1;
    int maxY = -1;
    PixelRect normal;

    // The placement of a frame with the given normal rectangle and state; a
    // frame minimized from the maximized state is both.
    static WindowPlacement Of(const PixelRect& normal, bool minimized, bool maximized);

    // Any of the minimizing show commands.
    bool ShowsMinimized() const;
    // Shown maximized, or minimized and maximized again when restored.
    bool ShowsMaximized() const;

    bool operator==(const WindowPlacement&) const = default;
};

// The layout inside the frame, as "PaneStyle" stores it.
struct PaneStyle {
    int nYears = 3;
    bool toolBar = true;
    RowHeights rows{163, 102, 102};
    bool statusBar = true;

    bool operator==(const PaneStyle&) const = default;
};

struct FramePlacement {
    WindowPlacement window;
    PaneStyle panes;
};

// "WindowPos" holds ten comma-separated numbers. Fewer, a negative flag or
// show command, or an empty normal rectangle make it unusable: nullopt.
std::optional<WindowPlacement> ParseWindowPos(std::string_view text);
std::string FormatWindowPos(const WindowPlacement& placement);

// "PaneStyle" holds five or six numbers; with five the status bar counts as
// shown. Any other count gives the defaults. Non-zero bar flags count as
// shown; a number of years other than 1 to 3 counts as 3, a negative height
// as 0.
PaneStyle ParsePaneStyle(std::string_view text);
std::string FormatPaneStyle(const PaneStyle& style);

// The stored placement, or nullopt when "WindowPos" is missing or unusable
// (the pane style is then not read either).
std::optional<FramePlacement> LoadFramePlacement(const SettingsStore& store);
void SaveFramePlacement(SettingsStore& store, const FramePlacement& placement);

// The frame of the first start: 480 pixels wide, centred at the top of the
// screen, 480 high or the screen's height when that is less.
PixelRect DefaultFrameRect(int screenWidth, int screenHeight);

} // namespace koyo
