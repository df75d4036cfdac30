/*
 * Decides what the ticker line shows and moves it along. Once active, ApplyMode sets the target
 * day and Rebuild fills the three item slots and chooses the first; Tick then advances the offset
 * and passes to the next present item. Suspending only hides the line and stops the movement, so
 * item and offset survive until Resume. Text widths are cached per item and dropped together with
 * the texts.
 */
#include "features/TickerState.h"

#include "features/TickerText.h"
#include "store/DiaryStrings.h"
#include "framework/StringTable.h"
#include "options/COptionData.h"
#include "store/CAnnivFiles.h"
#include "text/Cp932.h"

namespace koyo {

void TickerState::ApplyMode(int type, const Sources& sources) {
    if (!m_active)
        return;
    const int old = m_mode;
    // Any type other than today or tomorrow counts as off.
    m_mode = type == kToday || type == kTomorrow ? type : kOff;
    if (m_mode == kOff)
        return;
    // A change between today and tomorrow leaves a suspended line suspended.
    if (old == kOff)
        m_suspended = false; // turning on shows the line
    Rebuild(sources);
}

void TickerState::Rebuild(const Sources& sources) {
    if (!m_active || m_mode == kOff)
        return;
    // BuildItem only writes a slot when it has text, so old slots must be emptied first or
    // yesterday's text would remain.
    FreeItems();
    m_measure = sources.measure;
    m_item = kNone;
    m_offset = 0;
    // Without a current date m_item stays kNone, which keeps the timer from being wanted.
    if (sources.current.year == 0) {
        m_target = {};
        return;
    }
    m_target = TickerTargetDay(sources.current, m_mode);
    const COptionData& options = sources.options;
    // Built in reverse order of preference: each success overwrites m_item, so birthdays win over
    // the anniversary, and that over the encyclopedia. Those passed over stay present for later
    // turns.
    if (options.m_bIsPublic && BuildItem(kEncyclopedia, sources))
        m_item = kEncyclopedia;
    if (options.m_bIsUser && BuildItem(kAnniversary, sources))
        m_item = kAnniversary;
    if (options.m_bIsBirth && BuildItem(kBirthdays, sources))
        m_item = kBirthdays;
}

bool TickerState::BuildItem(int kind, const Sources& sources) {
    std::string text;
    if (kind == kBirthdays) {
        // The shown date with its real year; a date that does not exist
        // announces nobody.
        const DiaryDate& d = sources.current;
        const DateTime shown(d.year, d.month, d.day);
        if (!shown.IsValid())
            return false;
        // Birthdays are counted from the current date in both modes; only the texts from the files
        // follow the target day.
        text = BirthdayTickerText(sources.options.m_births, shown, sources.options.m_nBirthDays);
    } else if (sources.files) {
        text = sources.files
                   ->GetDayText(kind == kAnniversary ? 0 : 1, m_target.month, m_target.day)
                   .value_or(std::string());
    }
    // The text is cut in place, and one with nothing left leaves its slot absent.
    if (LimitTickerText(text, kTickerTextLimit) == 0)
        return false;
    ItemSlot& slot = MutableSlot(kind);
    slot.text = std::move(text);
    slot.present = true;
    return true;
}

void TickerState::FreeItems() {
    m_items = {};
    m_widths = {};
}

// The item must be 1..3, since kNone would index before the array. Without a measuring function
// the width is 0.
int TickerState::Width(int item) {
    std::optional<int>& width = m_widths[static_cast<std::size_t>(item - 1)];
    if (!width)
        width = m_measure ? m_measure(Slot(item).text) : 0;
    return *width;
}

void TickerState::Suspend() {
    if (m_active && m_mode != kOff)
        m_suspended = true;
}

void TickerState::Resume() {
    if (m_active && m_mode != kOff)
        m_suspended = false;
}

bool TickerState::Tick(int lineWidth, int step) {
    if (!WantsTimer())
        return false;
    // The text starts at the right edge and is gone at line width plus text width: on a line of
    // 300 a text of 120 leaves at offset 420, where its left is -120.
    m_offset += step;
    // Until the text's start has crossed the line its width does not matter.
    if (m_offset < lineWidth || m_offset < Width(m_item) + lineWidth)
        return true;
    m_offset = 0;
    // The next present item after the current one, wrapping round; when no
    // other is present the same one starts over.
    for (int k = 1; k <= 3; ++k) {
        // Items count from 1, hence the shift: from item 3, k = 1 gives 1. At k = 3 the current
        // item comes up again.
        const int next = (m_item - 1 + k) % 3 + 1;
        if (MutableSlot(next).present) {
            m_item = next;
            break;
        }
    }
    return true;
}

// A suspended ticker still counts as running here.
bool TickerState::IsShowingDate(int month, int day) const {
    return m_active && m_mode != kOff && m_target.month == month && m_target.day == day;
}

std::string TickerState::DayLabel() const {
    switch (m_mode) {
    case kToday:
        return Utf8ToCp932(LoadString(ids::Today));
    case kTomorrow:
        return Utf8ToCp932("明日");
    default:
        return Utf8ToCp932("なし");
    }
}

std::string TickerState::ItemLabel() const {
    // Off gives an empty label, while a running ticker without an item falls to the default label.
    if (m_mode == kOff)
        return {};
    switch (m_item) {
    case kBirthdays:
        return Utf8ToCp932(LoadString(ids::Birthday));
    case kAnniversary:
        return Utf8ToCp932("記念日");
    case kEncyclopedia:
        return Utf8ToCp932("何の日");
    default:
        return Utf8ToCp932("なし");
    }
}

} // namespace koyo
