#include "text/ShapingTriggers.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace koyo {
namespace {

// The features a shaper applies to horizontal text without being asked, in
// any script; 'vert' and the like only apply to vertical text.
constexpr std::array<std::string_view, 21> kDefaultFeatures = {
    "abvm", "blwm", "calt", "ccmp", "clig", "curs", "dist", "dnom", "frac", "kern", "liga",
    "locl", "ltra", "ltrm", "mark", "mkmk", "numr", "rand", "rclt", "rlig", "rvrn"};

// Glyph ids and offsets read from a table, big-endian; a read past the end
// or a table too costly to walk marks the reader as failed.
class TableReader {
public:
    explicit TableReader(std::string_view table) : m_table(table) {}

    bool Failed() const { return m_failed; }
    void Fail() { m_failed = true; }
    // Counts one step of work; false once the reader has failed.
    bool Step() {
        if (!Spend())
            m_failed = true;
        return !m_failed;
    }

    std::uint16_t U16(std::size_t at) {
        if (!Spend() || at > m_table.size() || m_table.size() - at < 2) {
            m_failed = true;
            return 0;
        }
        return static_cast<std::uint16_t>(Byte(at) << 8 | Byte(at + 1));
    }
    std::uint32_t U32(std::size_t at) {
        return static_cast<std::uint32_t>(U16(at)) << 16 | U16(at + 2);
    }
    std::string_view Tag(std::size_t at) {
        if (at > m_table.size() || m_table.size() - at < 4) {
            m_failed = true;
            return {};
        }
        return m_table.substr(at, 4);
    }

private:
    unsigned Byte(std::size_t at) const { return static_cast<unsigned char>(m_table[at]); }
    // Offsets may share subtables, so the work is capped rather than the size.
    bool Spend() { return m_budget > 0 && --m_budget > 0; }

    std::string_view m_table;
    bool m_failed = false;
    long m_budget = 4'000'000;
};

bool IsDefaultFeature(std::string_view tag) {
    return std::find(kDefaultFeatures.begin(), kDefaultFeatures.end(), tag) !=
           kDefaultFeatures.end();
}

// The lookups of a substitution or positioning table's default features,
// each once; an index past the lookup list fails the reader.
std::vector<std::uint16_t> DefaultLookups(TableReader& table) {
    const std::size_t features = table.U16(6);
    const std::size_t lookups = table.U16(8);
    const std::uint16_t lookupCount = table.U16(lookups);
    std::vector<std::uint16_t> indices;
    const std::uint16_t featureCount = table.U16(features);
    for (std::size_t i = 0; i < featureCount && !table.Failed(); ++i) {
        const std::size_t record = features + 2 + 6 * i;
        if (!IsDefaultFeature(table.Tag(record)))
            continue;
        const std::size_t feature = features + table.U16(record + 4);
        const std::uint16_t count = table.U16(feature + 2);
        for (std::size_t j = 0; j < count && !table.Failed(); ++j) {
            const std::uint16_t index = table.U16(feature + 4 + 2 * j);
            if (index >= lookupCount)
                table.Fail();
            indices.push_back(index);
        }
    }
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    return indices;
}

// Marks the glyphs of a coverage table.
void MarkCoverage(TableReader& table, std::size_t at, std::vector<bool>& marked) {
    const std::uint16_t format = table.U16(at);
    const std::uint16_t count = table.U16(at + 2);
    for (std::size_t i = 0; i < count && !table.Failed(); ++i) {
        if (format == 1) {
            marked[table.U16(at + 4 + 2 * i)] = true;
        } else if (format == 2) {
            const std::size_t range = at + 4 + 6 * i;
            const std::uint16_t first = table.U16(range);
            const std::uint16_t last = table.U16(range + 2);
            for (std::uint32_t glyph = first; glyph <= last && table.Step(); ++glyph)
                marked[glyph] = true;
        } else {
            table.Fail();
        }
    }
}

// Marks the second and later parts of a ligature subtable's ligatures, and
// every glyph it covers when one of them replaces a single glyph.
void MarkLigatures(TableReader& table, std::size_t at, std::vector<bool>& marked) {
    const std::uint16_t setCount = table.U16(at + 4);
    for (std::size_t i = 0; i < setCount && !table.Failed(); ++i) {
        const std::size_t set = at + table.U16(at + 6 + 2 * i);
        const std::uint16_t count = table.U16(set);
        for (std::size_t j = 0; j < count && !table.Failed(); ++j) {
            const std::size_t ligature = set + table.U16(set + 2 + 2 * j);
            const std::uint16_t parts = table.U16(ligature + 2);
            if (parts < 2)
                MarkCoverage(table, at + table.U16(at + 2), marked);
            for (std::size_t k = 1; k < parts && !table.Failed(); ++k)
                marked[table.U16(ligature + 2 + 2 * k)] = true;
        }
    }
}

// Marks what one substitution subtable of a type can change; substitution
// by context cannot be told from the glyphs alone and fails the reader.
void MarkSubtable(TableReader& table, unsigned type, std::size_t at, std::vector<bool>& marked) {
    switch (type) {
    case 1: // single
    case 2: // multiple
    case 3: // alternate
        MarkCoverage(table, at + table.U16(at + 2), marked);
        break;
    case 4:
        MarkLigatures(table, at, marked);
        break;
    default:
        table.Fail();
        break;
    }
}

void MarkLookup(TableReader& table, std::size_t at, std::vector<bool>& marked) {
    const std::uint16_t type = table.U16(at);
    const std::uint16_t count = table.U16(at + 4);
    for (std::size_t i = 0; i < count && !table.Failed(); ++i) {
        const std::size_t subtable = at + table.U16(at + 6 + 2 * i);
        if (type == 7) // an extension holds a subtable of another type further on
            MarkSubtable(table, table.U16(subtable + 2), subtable + table.U32(subtable + 4),
                         marked);
        else
            MarkSubtable(table, type, subtable, marked);
    }
}

// The table's major version 1, without variations of its features.
bool PlainHeader(TableReader& table) {
    const std::uint16_t minor = table.U16(2);
    return table.U16(0) == 1 && (minor == 0 || table.U32(10) == 0);
}

} // namespace

std::optional<std::vector<std::uint16_t>> ShapingTriggers(const FontShapingTables& tables) {
    if (tables.aat || !tables.kern.empty())
        return std::nullopt;
    if (!tables.gpos.empty()) {
        TableReader gpos(tables.gpos);
        if (!PlainHeader(gpos) || !DefaultLookups(gpos).empty() || gpos.Failed())
            return std::nullopt;
    }
    std::vector<bool> marked(0x10000);
    if (!tables.gsub.empty()) {
        TableReader gsub(tables.gsub);
        if (!PlainHeader(gsub))
            return std::nullopt;
        const std::size_t lookups = gsub.U16(8);
        for (const std::uint16_t index : DefaultLookups(gsub))
            MarkLookup(gsub, lookups + gsub.U16(lookups + 2 + 2 * std::size_t{index}), marked);
        if (gsub.Failed())
            return std::nullopt;
    }
    std::vector<std::uint16_t> triggers;
    for (std::uint32_t glyph = 0; glyph < marked.size(); ++glyph)
        if (marked[glyph])
            triggers.push_back(static_cast<std::uint16_t>(glyph));
    return triggers;
}

} // namespace koyo
