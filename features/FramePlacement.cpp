/*
 * Converts the frame's window placement and inner layout between structs and comma-separated
 * decimal text, and moves that text in and out of the settings store. Loading parses the window
 * text first, and a failure there ends the load before the pane text is fetched. The two parsers
 * differ in strictness: a bad window text gives nothing, while a pane text is repaired field by
 * field or replaced by defaults. The formatters write the numbers in the order the parsers read
 * them, so both sides must change together.
 */
#include "features/FramePlacement.h"

#include "framework/SettingsStore.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace koyo {
namespace {

constexpr int kDefaultFrameWidth = 480;
constexpr int kMaxDefaultFrameHeight = 480;

// Reads up to `most` comma-separated decimal numbers from the start of the
// text and stops at the first thing that is not one.
std::vector<int> ReadNumbers(std::string_view text, std::size_t most) {
    std::vector<int> numbers;
    const char* p = text.data();
    const char* const end = p + text.size();
    while (numbers.size() < most) {
        int number = 0;
        // from_chars accepts neither leading blanks nor a plus sign and reports overflow as an
        // error, so "1, 2" yields only 1.
        const auto [next, error] = std::from_chars(p, end, number);
        if (error != std::errc())
            break;
        numbers.push_back(number);
        p = next;
        if (p == end || *p != ',')
            break;
        ++p;
    }
    return numbers;
}

// The long long element type lets unsigned flags and signed coordinates share one braced list
// without a narrowing error.
std::string Join(std::initializer_list<long long> numbers) {
    std::string text;
    for (const long long number : numbers) {
        if (!text.empty())
            text += ',';
        text += std::to_string(number);
    }
    return text;
}

} // namespace

WindowPlacement WindowPlacement::Of(const PixelRect& normal, bool minimized, bool maximized) {
    WindowPlacement placement;
    placement.flags = maximized ? kRestoreToMaximized : 0;
    // Minimized wins over maximized here; the flag keeps the other half. With both set, showCmd is
    // 2 and flags is 2, and ShowsMaximized still answers true.
    placement.showCmd = minimized ? kShowMinimized : maximized ? kShowMaximized : kShowNormal;
    placement.normal = normal;
    return placement;
}

bool WindowPlacement::ShowsMinimized() const {
    // SW_SHOWMINIMIZED, SW_MINIMIZE, SW_SHOWMINNOACTIVE, SW_FORCEMINIMIZE
    return showCmd == 2 || showCmd == 6 || showCmd == 7 || showCmd == 11;
}

bool WindowPlacement::ShowsMaximized() const {
    return showCmd == kShowMaximized || (ShowsMinimized() && (flags & kRestoreToMaximized) != 0);
}

std::optional<WindowPlacement> ParseWindowPos(std::string_view text) {
    // Reading stops after ten numbers, so whatever follows the tenth is ignored.
    const std::vector<int> n = ReadNumbers(text, 10);
    if (n.size() != 10 || n[0] < 0 || n[1] < 0)
        return std::nullopt;
    WindowPlacement placement;
    placement.flags = static_cast<unsigned>(n[0]);
    placement.showCmd = static_cast<unsigned>(n[1]);
    placement.minX = n[2];
    placement.minY = n[3];
    placement.maxX = n[4];
    placement.maxY = n[5];
    placement.normal = {n[6], n[7], n[8], n[9]};
    // A hand-edited value may hold any number: only a real, screen-sized
    // rectangle is taken, so its width and height can be worked out safely.
    constexpr int kFar = 1000000;
    // This must precede Width() and Height(): with edges inside the limit a difference is at most
    // 2,000,000, which fits an int.
    for (int edge : {n[6], n[7], n[8], n[9]})
        if (edge < -kFar || edge > kFar)
            return std::nullopt;
    if (placement.normal.Width() <= 0 || placement.normal.Height() <= 0)
        return std::nullopt;
    return placement;
}

std::string FormatWindowPos(const WindowPlacement& p) {
    return Join({p.flags, p.showCmd, p.minX, p.minY, p.maxX, p.maxY, p.normal.left,
                 p.normal.top, p.normal.right, p.normal.bottom});
}

PaneStyle ParsePaneStyle(std::string_view text) {
    const std::vector<int> n = ReadNumbers(text, 6);
    PaneStyle style;
    // Fewer than five numbers discard even those that were read; a seventh is never looked at.
    if (n.size() < 5)
        return style;
    if (n[0] >= 1 && n[0] <= 3)
        style.nYears = n[0];
    style.toolBar = n[1] != 0;
    style.rows = {std::max(n[2], 0), std::max(n[3], 0), std::max(n[4], 0)};
    if (n.size() == 6)
        style.statusBar = n[5] != 0;
    return style;
}

std::string FormatPaneStyle(const PaneStyle& s) {
    return Join({s.nYears, s.toolBar ? 1 : 0, s.rows.h0, s.rows.h1, s.rows.h2,
                 s.statusBar ? 1 : 0});
}

std::optional<FramePlacement> LoadFramePlacement(const SettingsStore& store) {
    const std::optional<WindowPlacement> window =
        ParseWindowPos(store.GetProfileString(kFrameSection, kWindowPosValue));
    if (!window)
        return std::nullopt;
    return FramePlacement{*window,
                          ParsePaneStyle(store.GetProfileString(kFrameSection, kPaneStyleValue))};
}

void SaveFramePlacement(SettingsStore& store, const FramePlacement& placement) {
    store.WriteProfileString(kFrameSection, kWindowPosValue, FormatWindowPos(placement.window));
    store.WriteProfileString(kFrameSection, kPaneStyleValue, FormatPaneStyle(placement.panes));
}

PixelRect DefaultFrameRect(int screenWidth, int screenHeight) {
    // A 1920 pixel wide screen gives left 720 and right 1200; one narrower than 480 gives a
    // negative left, so the frame overhangs both sides equally.
    const int left = (screenWidth - kDefaultFrameWidth) / 2;
    return {left, 0, left + kDefaultFrameWidth, std::min(kMaxDefaultFrameHeight, screenHeight)};
}

} // namespace koyo
