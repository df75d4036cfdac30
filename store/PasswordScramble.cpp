#include "store/PasswordScramble.h"

#include "store/TextScramble.h"

#include <array>
#include <cstdint>

namespace koyo {
namespace {

// A group of eight code values. A group whose lead equals its base writes
// each value as the single character base + r; the others write the lead
// followed by base + r.
struct CodeGroup {
    char lead;
    char base;
};

// One-character groups take the eight characters from their base; their 64
// characters and the 24 leads of the two-character groups are all distinct,
// printable, and never "." (so that a scrambled text line cannot look like a
// date or entry line of the old format).
constexpr std::array<CodeGroup, 32> kGroups = {{
    {'A', 'A'}, {')', 'q'}, {'*', '0'}, {'!', '!'}, {'+', 'I'}, {',', 'a'}, {'a', 'a'},
    {'-', 'Q'}, {'/', 'i'}, {'I', 'I'}, {':', '!'}, {';', 'A'}, {'<', 'q'}, {'0', '0'},
    {'=', 'a'}, {'>', 'Q'}, {'?', 'I'}, {'Q', 'Q'}, {'@', '0'}, {'[', 'i'}, {']', 'A'},
    {'i', 'i'}, {'^', '!'}, {'_', 'q'}, {'`', 'a'}, {'q', 'q'}, {'{', 'I'}, {'|', '0'},
    {'}', 'Q'}, {'~', 'i'}, {'8', 'A'}, {'9', '!'},
}};

constexpr bool IsSingle(const CodeGroup& g) { return g.lead == g.base; }

// The byte permutation: an odd multiplier, an offset and a rotation, each a
// bijection of 0..255.
constexpr std::array<std::uint8_t, 256> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned v = (i * 167u + 89u) & 0xFFu;
        p[i] = static_cast<std::uint8_t>(((v << 3) | (v >> 5)) & 0xFFu);
    }
    return p;
}

constexpr std::array<std::uint8_t, 256> Invert(const std::array<std::uint8_t, 256>& p) {
    std::array<std::uint8_t, 256> inv{};
    for (unsigned i = 0; i < 256; ++i)
        inv[p[i]] = static_cast<std::uint8_t>(i);
    return inv;
}

// What a character of scrambled text is: a one-character code (value is the
// code value g * 8 + r), the lead of a two-character group (value is g), or
// no character of the tables.
enum class CharRole : std::uint8_t { None, Code, Lead };
struct Decoded {
    CharRole role = CharRole::None;
    std::uint8_t value = 0;
};

constexpr std::array<Decoded, 128> MakeDecodeMap() {
    std::array<Decoded, 128> d{};
    for (unsigned g = 0; g < kGroups.size(); ++g) {
        if (IsSingle(kGroups[g])) {
            for (unsigned r = 0; r < 8; ++r)
                d[static_cast<unsigned char>(kGroups[g].base + r)] = {
                    CharRole::Code, static_cast<std::uint8_t>(g * 8 + r)};
        } else {
            d[static_cast<unsigned char>(kGroups[g].lead)] = {CharRole::Lead,
                                                              static_cast<std::uint8_t>(g)};
        }
    }
    return d;
}

constexpr auto kP = MakePermutation();
constexpr auto kInvP = Invert(kP);
constexpr auto kD = MakeDecodeMap();

// Mixing key positions alternate between key and constant: position i uses
// M[i mod 2n], whose index i mod 2n is even for a key byte.
std::uint8_t KeyAt(std::string_view key, std::size_t position) {
    std::size_t m = position % (2 * key.size());
    return m % 2 == 0 ? static_cast<std::uint8_t>(key[m / 2]) : kScrambleConstant[m / 2];
}

bool UsableKey(std::string_view key) { return !key.empty() && key.size() <= kMaxScrambleKey; }

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

Decoded Decode(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < kD.size() ? kD[u] : Decoded{};
}

} // namespace

std::string ScramblePassword(std::string_view text, std::string_view key) {
    std::string out;
    if (!UsableKey(key))
        return out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsLineEnd(c)) {
            out += c;
            continue;
        }
        const std::uint8_t v = kP[static_cast<std::uint8_t>(c) ^ KeyAt(key, i)];
        const CodeGroup& g = kGroups[v / 8];
        if (!IsSingle(g))
            out += g.lead;
        out += static_cast<char>(g.base + v % 8);
    }
    return out;
}

std::optional<std::string> UnscramblePassword(std::string_view text, std::string_view key) {
    if (!UsableKey(key))
        return std::nullopt;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsLineEnd(c)) {
            out += c;
            continue;
        }
        const Decoded d = Decode(c);
        unsigned value = d.value;
        if (d.role == CharRole::None)
            return std::nullopt;
        if (d.role == CharRole::Lead) {
            const CodeGroup& g = kGroups[d.value];
            if (i + 1 >= text.size())
                return std::nullopt;
            const int r = static_cast<unsigned char>(text[++i]) - static_cast<unsigned char>(g.base);
            if (r < 0 || r > 7)
                return std::nullopt;
            value = d.value * 8u + static_cast<unsigned>(r);
        }
        out += static_cast<char>(kInvP[value] ^ KeyAt(key, out.size()));
    }
    return out;
}

} // namespace koyo
