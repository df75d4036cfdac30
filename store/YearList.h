#pragma once

#include <cstdint>
#include <map>
#include <memory>

namespace koyo {

// Data kept per year, in ascending order of the years, one item per year.
// The list owns its items.
template <class T> class CYearList {
public:
    using Map = std::map<std::uint16_t, std::unique_ptr<T>>;

    T* Find(std::uint16_t year) const {
        auto it = m_items.find(year);
        return it == m_items.end() ? nullptr : it->second.get();
    }
    // Puts the item in place of any the year had.
    T* Insert(std::uint16_t year, std::unique_ptr<T> item) {
        T* raw = item.get();
        m_items[year] = std::move(item);
        return raw;
    }
    std::size_t Count() const { return m_items.size(); }
    bool Empty() const { return m_items.empty(); }
    std::uint16_t FirstYear() const { return m_items.begin()->first; }
    std::uint16_t LastYear() const { return m_items.rbegin()->first; }
    void RemoveAll() { m_items.clear(); }

    typename Map::const_iterator begin() const { return m_items.begin(); }
    typename Map::const_iterator end() const { return m_items.end(); }

private:
    Map m_items;
};

} // namespace koyo
