#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace koyo {

// The tables of one font file that decide what a text shaper (harfbuzz) does
// to its glyphs beyond mapping characters to glyphs and placing them at
// their advances. Empty views for tables the font lacks.
struct FontShapingTables {
    std::string_view gsub; // glyph substitutions
    std::string_view gpos; // glyph positioning
    std::string_view kern; // the older kerning table
    bool aat = false;      // Apple's morx/mort/kerx/trak tables
};

// The glyphs of a font whose presence lets a shaper change a run of
// horizontal text, sorted: the glyphs that the substitutions of features a
// shaper applies by default replace, and the second and later parts of its
// ligatures. A run of glyphs of this font holding none of them comes out of
// a shaper as it went in: each character's glyph at its own advance.
// nullopt when that cannot be told: a font that moves glyphs by default (its
// positioning features or its kerning table), substitutes by context, uses
// Apple's tables, or whose tables are damaged.
std::optional<std::vector<std::uint16_t>> ShapingTriggers(const FontShapingTables& tables);

} // namespace koyo
