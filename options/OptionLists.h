#pragma once

#include "options/CBirthRec.h"
#include "options/CHolidayRec.h"
#include "options/CTimeRec.h"
#include "options/CWordRec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace koyo {

class DateTime;

// The four lists of the options file, each in its stored order: records read
// from the file in file order, records added later at the end.
class OptionLists {
public:
    OptionLists() = default;
    OptionLists(const OptionLists&) = delete;
    OptionLists& operator=(const OptionLists&) = delete;

    // Empties all four lists.
    void RemoveAll();
    // Replaces the four lists by copies of the other's records, in the same order.
    void CopyListsFrom(const OptionLists& other);

    // The first holiday record that matches the date, or nullptr.
    const CHolidayRec* FindHoliday(std::uint16_t year, std::uint8_t month, std::uint8_t day) const;
    // The holiday name of the date, from its own record or from the substitute
    // and citizens' holiday rules; false (and name untouched) when none.
    bool GetHolidayName(std::uint16_t year, std::uint8_t month, std::uint8_t day,
                        std::string& name) const;

    // The first record with the key, in list order, or nullptr.
    const CWordRec* FindWord(std::int32_t key) const;
    const CTimeRec* FindTimeStamp(std::int32_t key) const;

    // Adds the three default time stamps when the time-stamp list is empty.
    void AddDefaultTimeStamps();

    std::vector<std::unique_ptr<CHolidayRec>> m_holidays;
    std::vector<std::unique_ptr<CBirthRec>> m_births;
    std::vector<std::unique_ptr<CWordRec>> m_words;
    std::vector<std::unique_ptr<CTimeRec>> m_times;

private:
    // Whether the first record that matches the date is a national holiday.
    bool IsNationalHoliday(const DateTime& date) const;
};

} // namespace koyo
