#pragma once

#include "document/DiaryDate.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace koyo {

class CAnnivFiles;
class COptionData;

// What the status bar's ticker shows and where it stands: the target day it
// follows, its three items (coming birthdays, the user's anniversary note,
// the encyclopedia's text of the day), the item now scrolling and its offset.
// The bar on screen draws from this and runs its timer only while
// WantsTimer() holds; everything it decides is here.
class TickerState {
public:
    // The target day (the setting Type).
    static constexpr int kOff = 0, kToday = 1, kTomorrow = 2;
    // The items, in the order they run.
    static constexpr int kNone = 0, kBirthdays = 1, kAnniversary = 2, kEncyclopedia = 3;

    // The same speed as 8 pixels every 180 ms (about 44 pixels a second),
    // in smaller steps so the text moves smoothly.
    static constexpr int kTickMilliseconds = 45;
    static constexpr int kTickPixels = 2;

    // Where the items come from when they are built.
    struct Sources {
        const COptionData& options;
        CAnnivFiles* files;  // nullptr: no anniversary or encyclopedia texts
        DiaryDate current;   // the document's current date; year 0 for none
        // The width in pixels of a CP932 text in the ticker's font; kept
        // and called only once an item has scrolled a whole line's width.
        std::function<int(const std::string&)> measure;
    };

    struct ItemSlot {
        bool present = false;
        std::string text; // CP932, one line
    };

    // Nothing below changes the state before this; the bar calls it once its
    // line exists.
    void Activate() { m_active = true; }

    // Follows the target-day setting (Type): off hides the line; turning it
    // on or changing the day builds the items anew.
    void ApplyMode(int type, const Sources& sources);
    // Builds the three items for the current date; the first present one of
    // birthdays, anniversary, encyclopedia starts at the right edge.
    void Rebuild(const Sources& sources);
    // The line gives way to another status text, and comes back where it stopped.
    void Suspend();
    void Resume();
    // Moves the text by step pixels over a line of the given width; when it
    // has left on the left, the next present item starts at the right edge.
    // False when nothing moves (off, suspended, no item).
    bool Tick(int lineWidth, int step = kTickPixels);

    // Whether the target day is (month, day) while the ticker runs.
    bool IsShowingDate(int month, int day) const;
    bool IsLineShown() const { return m_active && m_mode != kOff && !m_suspended; }
    bool WantsTimer() const { return IsLineShown() && m_item != kNone; }

    // The labels of status panes 1 and 2 (CP932).
    std::string DayLabel() const;
    std::string ItemLabel() const;

    bool IsActive() const { return m_active; }
    int Mode() const { return m_mode; }
    int Item() const { return m_item; }
    int Offset() const { return m_offset; }
    const ItemSlot& Slot(int item) const { return m_items[static_cast<std::size_t>(item - 1)]; }
    // The width in pixels of an item's text, measured on first use: a day
    // step builds the items anew, and measuring a text shapes all of it.
    int Width(int item);
    // The x of the current text on a line of the given width.
    int TextLeft(int lineWidth) const { return lineWidth - m_offset; }
    const DiaryDate& TargetDay() const { return m_target; }

private:
    bool BuildItem(int kind, const Sources& sources);
    void FreeItems();
    ItemSlot& MutableSlot(int item) { return m_items[static_cast<std::size_t>(item - 1)]; }

    bool m_active = false;
    bool m_suspended = false;
    int m_mode = kOff;
    int m_item = kNone;
    int m_offset = 0;
    DiaryDate m_target;
    std::array<ItemSlot, 3> m_items;
    std::array<std::optional<int>, 3> m_widths;
    std::function<int(const std::string&)> m_measure;
};

} // namespace koyo
