#pragma once

namespace koyo {

// The bits that name which groups of the option data changed. The options
// sheet collects them; SaveSettings writes the groups named and the views
// refresh by them.
struct OptionChange {
    static constexpr unsigned Version = 0x0001;
    static constexpr unsigned ViewStyle1 = 0x0002;
    static constexpr unsigned Font = 0x0008;
    static constexpr unsigned WeekJapan = 0x0010;
    static constexpr unsigned ControlIme = 0x0020;
    static constexpr unsigned Backup = 0x0040;
    static constexpr unsigned Ticker = 0x0080;
    static constexpr unsigned Age = 0x0100;
    static constexpr unsigned Holidays = 0x0200;
    static constexpr unsigned Birthdays = 0x0400;
    static constexpr unsigned Words = 0x0800;
    static constexpr unsigned TimeStamps = 0x1000;
    // Any of these makes the whole options file be rewritten.
    static constexpr unsigned Lists = Holidays | Birthdays | Words | TimeStamps;
    static constexpr unsigned All = ~0u;
};

} // namespace koyo
