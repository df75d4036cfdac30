// The shaping-table reader on hostile bytes: the first byte's bits choose
// which tables the rest stands for, split at the second byte's share. Besides
// the sanitizers' findings it stops on a broken promise: the glyphs it gives
// are sorted and each once.

#include "fuzz/FuzzSupport.h"
#include "text/ShapingTriggers.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = rest.size() * data[1] / 256;
    koyo::FontShapingTables tables;
    tables.gsub = rest.substr(0, split);
    if (data[0] & 1)
        tables.gpos = rest.substr(split);
    if (data[0] & 2)
        tables.kern = rest.substr(split);
    tables.aat = (data[0] & 4) != 0;
    if (const auto triggers = koyo::ShapingTriggers(tables)) {
        if (std::adjacent_find(triggers->begin(), triggers->end(),
                               [](auto a, auto b) { return a >= b; }) != triggers->end())
            std::abort();
    }
    return 0;
}
