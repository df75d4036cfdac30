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
    m_mode = type == Today || type == Tomorrow ? type : Off;
    if (m_mode == Off)
        return;
    if (old == Off)
        m_suspended = false; // turning on shows the line
    Rebuild(sources);
}

void TickerState::Rebuild(const Sources& sources) {
    if (!m_active || m_mode == Off)
        return;
    FreeItems();
    m_item = None;
    m_offset = 0;
    if (sources.current.year == 0) {
        m_target = {};
        return;
    }
    m_target = TickerTargetDay(sources.current, m_mode);
    const COptionData& options = sources.options;
    if (options.m_bIsPublic && BuildItem(Encyclopedia, sources))
        m_item = Encyclopedia;
    if (options.m_bIsUser && BuildItem(Anniversary, sources))
        m_item = Anniversary;
    if (options.m_bIsBirth && BuildItem(Birthdays, sources))
        m_item = Birthdays;
}

bool TickerState::BuildItem(int kind, const Sources& sources) {
    std::string text;
    if (kind == Birthdays) {
        // The shown date with its real year; a date that does not exist
        // announces nobody.
        const DiaryDate& d = sources.current;
        const DateTime shown(d.year, d.month, d.day);
        if (!shown.IsValid())
            return false;
        text = BirthdayTickerText(sources.options.m_births, shown, sources.options.m_nBirthDays);
    } else if (sources.files) {
        text = sources.files
                   ->GetDayText(kind == Anniversary ? 0 : 1, m_target.month, m_target.day)
                   .value_or(std::string());
    }
    if (LimitTickerText(text, kTickerTextLimit) == 0)
        return false;
    Slot& slot = SlotOf(kind);
    slot.width = sources.measure ? sources.measure(text) : 0;
    slot.text = std::move(text);
    slot.present = true;
    return true;
}

void TickerState::FreeItems() { m_items = {}; }

void TickerState::Suspend() {
    if (m_active && m_mode != Off)
        m_suspended = true;
}

void TickerState::Resume() {
    if (m_active && m_mode != Off)
        m_suspended = false;
}

bool TickerState::Tick(int lineWidth, int step) {
    if (!WantsTimer())
        return false;
    m_offset += step;
    if (m_offset < SlotOf(m_item).width + lineWidth)
        return true;
    m_offset = 0;
    // The next present item after the current one, wrapping round; when no
    // other is present the same one starts over.
    for (int k = 1; k <= 3; ++k) {
        const int next = (m_item - 1 + k) % 3 + 1;
        if (SlotOf(next).present) {
            m_item = next;
            break;
        }
    }
    return true;
}

bool TickerState::IsShowingDate(int month, int day) const {
    return m_active && m_mode != Off && m_target.month == month && m_target.day == day;
}

std::string TickerState::DayLabel() const {
    switch (m_mode) {
    case Today:
        return Utf8ToCp932(LoadString(ids::Today));
    case Tomorrow:
        return Utf8ToCp932("明日");
    default:
        return Utf8ToCp932("なし");
    }
}

std::string TickerState::ItemLabel() const {
    if (m_mode == Off)
        return {};
    switch (m_item) {
    case Birthdays:
        return Utf8ToCp932(LoadString(ids::Birthday));
    case Anniversary:
        return Utf8ToCp932("記念日");
    case Encyclopedia:
        return Utf8ToCp932("何の日");
    default:
        return Utf8ToCp932("なし");
    }
}

} // namespace koyo
