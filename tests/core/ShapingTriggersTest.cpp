/*
 * Builds small OpenType layout tables byte by byte and checks what ShapingTriggers makes of them.
 * Ligature, Single, Coverage and Extension produce subtables, and Table wraps them in feature and
 * lookup lists. Offsets mix fixed numbers with the sizes of the pieces, so a change to one layout
 * must be matched in the constants around it. The tests expect a list of glyphs, an empty list, or
 * no result when the tables do not allow an answer.
 */
#include "text/ShapingTriggers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace koyo;

namespace {

using Glyphs = std::vector<std::uint16_t>;

// Appends the low 16 bits in big-endian order, as OpenType stores them: 500 becomes the bytes 1
// and 244. Higher bits are dropped silently, so offsets must stay below 65536.
void Put16(std::string& out, unsigned value) {
    out += static_cast<char>(value >> 8 & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

// One lookup with one subtable, and the feature that names it.
struct Lookup {
    std::string feature;
    unsigned type;
    std::string subtable;
};

// A substitution or positioning table: an empty script list, one feature
// per lookup, the lookups.
std::string Table(const std::vector<Lookup>& lookups) {
    std::string features;
    Put16(features, static_cast<unsigned>(lookups.size()));
    std::string featureTables;
    // Feature offsets count from the start of the feature list: 2 bytes of count, then 6 per
    // record for a four-letter tag and an offset. With three lookups the 6-byte feature tables
    // begin at 20, 26 and 32.
    const unsigned recordsEnd = 2 + 6 * static_cast<unsigned>(lookups.size());
    for (std::size_t i = 0; i < lookups.size(); ++i) {
        features += lookups[i].feature;
        Put16(features, recordsEnd + static_cast<unsigned>(featureTables.size()));
        Put16(featureTables, 0);
        Put16(featureTables, 1);
        Put16(featureTables, static_cast<unsigned>(i));
    }
    features += featureTables;

    std::string list;
    Put16(list, static_cast<unsigned>(lookups.size()));
    std::string bodies;
    const unsigned offsetsEnd = 2 + 2 * static_cast<unsigned>(lookups.size());
    for (const Lookup& lookup : lookups) {
        Put16(list, offsetsEnd + static_cast<unsigned>(bodies.size()));
        Put16(bodies, lookup.type);
        Put16(bodies, 0);
        Put16(bodies, 1);
        Put16(bodies, 8);
        bodies += lookup.subtable;
    }
    list += bodies;

    std::string table;
    Put16(table, 1);
    Put16(table, 0);
    // The header takes 10 bytes and the empty script list 2, which puts the features at 12 and the
    // lookups right behind them.
    Put16(table, 10);                                        // script list
    Put16(table, 12);                                        // feature list
    Put16(table, 12 + static_cast<unsigned>(features.size())); // lookup list
    Put16(table, 0);                                         // no scripts
    return table + features + list;
}

std::string Coverage(const Glyphs& glyphs) {
    std::string out;
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(glyphs.size()));
    for (const std::uint16_t glyph : glyphs)
        Put16(out, glyph);
    return out;
}

// Single substitution of the glyphs first to last.
std::string Single(unsigned first, unsigned last) {
    std::string out;
    Put16(out, 1);
    Put16(out, 6);
    // The amount added to each glyph number: 5 to 7 become 6 to 8. The test expects the inputs as
    // triggers, so 8 is not among them.
    Put16(out, 1);
    Put16(out, 2); // coverage by range
    Put16(out, 1);
    Put16(out, first);
    Put16(out, last);
    Put16(out, 0);
    return out;
}

// One ligature: parts[0] followed by the other parts.
std::string Ligature(const Glyphs& parts) {
    std::string out;
    Put16(out, 1);
    Put16(out, 8); // coverage after the one set's offset
    Put16(out, 1);
    const std::string coverage = Coverage({parts[0]});
    Put16(out, 8 + static_cast<unsigned>(coverage.size()));
    out += coverage;
    Put16(out, 1); // the set: one ligature, just after
    Put16(out, 4);
    Put16(out, 500); // the ligature glyph
    // The count includes the first part, though only the later ones follow, because the coverage
    // already holds parts[0].
    Put16(out, static_cast<unsigned>(parts.size()));
    for (std::size_t i = 1; i < parts.size(); ++i)
        Put16(out, parts[i]);
    return out;
}

std::string Extension(unsigned type, const std::string& subtable) {
    std::string out;
    Put16(out, 1);
    Put16(out, type);
    // High and low half of a 32-bit offset; the wrapped subtable follows this 8-byte header.
    Put16(out, 0);
    Put16(out, 8);
    return out + subtable;
}

TEST(ShapingTriggersTest, DefaultSubstitutionsGiveTheirGlyphs) {
    struct Case {
        const char* name;
        std::vector<Lookup> gsub;
        Glyphs triggers;
    };
    const std::vector<Case> cases = {
        {"no tables", {}, {}},
        {"ligature parts after the first", {{"ccmp", 4, Ligature({10, 21, 20})}}, {20, 21}},
        {"a one-part ligature replaces its glyph", {{"liga", 4, Ligature({10})}}, {10}},
        {"single substitution", {{"locl", 1, Single(5, 7)}}, {5, 6, 7}},
        {"vertical forms only apply upright", {{"vert", 1, Single(5, 7)}}, {}},
        {"through an extension", {{"ccmp", 7, Extension(4, Ligature({10, 21}))}}, {21}},
        {"several features",
         {{"ccmp", 4, Ligature({10, 30})}, {"salt", 1, Single(1, 2)}, {"locl", 1, Single(40, 40)}},
         {30, 40}},
    };
    for (const Case& c : cases) {
        // Table returns 16 bytes even for no lookups, so a font without the table needs an empty
        // string instead.
        const std::string gsub = c.gsub.empty() ? std::string() : Table(c.gsub);
        const auto triggers = ShapingTriggers({gsub, {}, {}, false});
        ASSERT_TRUE(triggers) << c.name;
        EXPECT_EQ(*triggers, c.triggers) << c.name;
    }
}

TEST(ShapingTriggersTest, FontsThatMoveOrSubstituteByContextCannotBeTold) {
    const std::string kerning = Table({{"kern", 2, Coverage({1})}});
    // The same lookup as for kerning under another tag, so only the feature name can account for
    // the different result.
    const std::string uprightKerning = Table({{"vkrn", 2, Coverage({1})}});
    const std::string chained = Table({{"calt", 6, Coverage({1})}});
    EXPECT_FALSE(ShapingTriggers({{}, kerning, {}, false}));
    EXPECT_TRUE(ShapingTriggers({{}, uprightKerning, {}, false}));
    EXPECT_FALSE(ShapingTriggers({chained, {}, {}, false}));
    EXPECT_FALSE(ShapingTriggers({{}, {}, "kern table", false}));
    EXPECT_FALSE(ShapingTriggers({{}, {}, {}, true}));
}

TEST(ShapingTriggersTest, DamagedTablesCannotBeTold) {
    const std::string whole = Table({{"ccmp", 4, Ligature({10, 21, 20})}});
    // Starts at 1 because an empty string counts as an absent table, which does give a result. The
    // last two bytes are the ligature's last part, so even the longest cut loses data.
    for (std::size_t size = 1; size < whole.size(); ++size)
        EXPECT_FALSE(ShapingTriggers({whole.substr(0, size), {}, {}, false})) << size;
    std::string badIndex = whole;
    // Skips to the feature list, its count, one record and the feature's first two fields; the
    // final 1 picks the low byte of the index.
    badIndex[12 + 2 + 6 + 4 + 1] = 9; // the feature names lookup 9 of 1
    EXPECT_FALSE(ShapingTriggers({badIndex, {}, {}, false}));
    std::string newerVersion = whole;
    newerVersion[1] = 2;
    EXPECT_FALSE(ShapingTriggers({newerVersion, {}, {}, false}));
}

} // namespace
