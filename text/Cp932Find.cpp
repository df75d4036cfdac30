#include "text/Cp932Find.h"

#include "text/Cp932.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Thirty-two places at once where the processor has AVX2, chosen when the
// program runs, so the program still runs on any x86-64.
#if defined(__x86_64__) && defined(__GNUC__)
#define KOYO_FIND_AVX2 1
#include <immintrin.h>
#endif

namespace koyo {
namespace {

constexpr std::size_t npos = std::string_view::npos;

// A text kept XORed with a repeating pattern: byte i is bytes[i] ^ pattern[i % 16].
// The pattern is held repeated so that the part meeting any sixteen or
// thirty-two bytes can be loaded at once from the place of the first.
class MaskedText {
public:
    MaskedText(std::string_view bytes, const XorPattern& pattern) : m_bytes(bytes) {
        for (std::size_t i = 0; i < m_repeated.size(); i += kXorPatternSize)
            std::memcpy(m_repeated.data() + i, pattern.data(), kXorPatternSize);
    }

    std::size_t size() const { return m_bytes.size(); }
    const char* data() const { return m_bytes.data(); }
    unsigned char At(std::size_t i) const {
        return static_cast<unsigned char>(m_bytes[i]) ^ m_repeated[i % kXorPatternSize];
    }
    // The pattern's bytes for the places from i on (32 of them at least).
    const std::uint8_t* PatternAt(std::size_t i) const {
        return m_repeated.data() + i % kXorPatternSize;
    }
    bool Matches(std::size_t at, std::string_view key) const {
        for (std::size_t j = 0; j < key.size(); ++j)
            if (At(at + j) != static_cast<unsigned char>(key[j]))
                return false;
        return true;
    }

private:
    std::string_view m_bytes;
    std::array<std::uint8_t, 3 * kXorPatternSize> m_repeated;
};

// Where the bytes of key stand in the first places from `from` on that a
// block of `width` bytes can test: `width` places are tried at once, and
// only where the first and the last byte of the key both match are the bytes
// compared. The steps are whole patterns, so the pattern's part for each
// block is the same throughout. Sets from to the first place not yet tried.
#if defined(__SSE2__)
std::size_t FindBytesSse2(const MaskedText& text, std::string_view key, std::size_t& from) {
    const char* s = text.data();
    const std::size_t m = key.size();
    const __m128i first = _mm_set1_epi8(key.front());
    const __m128i last = _mm_set1_epi8(key.back());
    const __m128i firstMask = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.PatternAt(from)));
    const __m128i lastMask =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.PatternAt(from + m - 1)));
    for (; from + 16 + m - 1 <= text.size(); from += 16) {
        const __m128i a = _mm_xor_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + from)), firstMask);
        const __m128i b = _mm_xor_si128(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + from + m - 1)), lastMask);
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(mask));
            if (text.Matches(at, key))
                return at;
        }
    }
    return npos;
}
#endif

#if defined(KOYO_FIND_AVX2)
__attribute__((target("avx2"))) std::size_t FindBytesAvx2(const MaskedText& text,
                                                         std::string_view key,
                                                         std::size_t& from) {
    const char* s = text.data();
    const std::size_t m = key.size();
    const __m256i first = _mm256_set1_epi8(key.front());
    const __m256i last = _mm256_set1_epi8(key.back());
    const __m256i firstMask =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.PatternAt(from)));
    const __m256i lastMask =
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(text.PatternAt(from + m - 1)));
    for (; from + 32 + m - 1 <= text.size(); from += 32) {
        const __m256i a = _mm256_xor_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + from)), firstMask);
        const __m256i b = _mm256_xor_si256(
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + from + m - 1)), lastMask);
        auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(mask));
            if (text.Matches(at, key))
                return at;
        }
    }
    return npos;
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

// The blocks of `width` places from `from` on, and then the places left
// in one more block that ends where the text does: the places it shares
// with the block before were tried and did not match. A text too short for
// a single block is left to the narrower searches (from unchanged).
template <std::size_t width, typename Blocks>
std::size_t FindInBlocks(const MaskedText& text, std::string_view key, std::size_t& from,
                         Blocks blocks) {
    const std::size_t begin = from;
    const std::size_t at = blocks(text, key, from);
    if (at != npos || from == begin || from + key.size() > text.size())
        return at;
    std::size_t last = text.size() - (width + key.size() - 1);
    from = text.size() - key.size() + 1; // every place is tried now
    return blocks(text, key, last);
}

// The first place at or after from where the bytes of key stand, whatever
// the characters around them.
std::size_t FindBytes(const MaskedText& text, std::string_view key, std::size_t from) {
    const std::size_t m = key.size();
    if (m > text.size() || from > text.size() - m)
        return npos;
    std::size_t at = npos;
#if defined(KOYO_FIND_AVX2)
    if (HasAvx2() && (at = FindInBlocks<32>(text, key, from, FindBytesAvx2)) != npos)
        return at;
#endif
#if defined(__SSE2__)
    if ((at = FindInBlocks<16>(text, key, from, FindBytesSse2)) != npos)
        return at;
#endif
    for (; from + m <= text.size(); ++from)
        if (text.Matches(from, key))
            return from;
    return at;
}

std::size_t FindInMasked(const MaskedText& text, std::string_view key) {
    if (key.empty())
        return 0;
    // Characters are walked only as far as the candidates, and only when
    // there is one, so a text without the key costs the byte search alone.
    std::size_t boundary = 0;
    for (std::size_t from = 0;;) {
        const std::size_t at = FindBytes(text, key, from);
        if (at == npos)
            return npos;
        while (boundary < at)
            boundary += IsCp932LeadByte(text.At(boundary)) ? 2 : 1;
        if (boundary == at)
            return at;
        from = at + 1; // the second byte of a character: the next one starts after it
    }
}

} // namespace

std::size_t FindCp932(std::string_view text, std::string_view key) {
    return FindInMasked(MaskedText(text, XorPattern{}), key);
}

std::size_t FindCp932Masked(std::string_view masked, std::string_view key,
                            const XorPattern& pattern) {
    return FindInMasked(MaskedText(masked, pattern), key);
}

void UnmaskText(std::string_view masked, const XorPattern& pattern, std::string& text) {
    text.resize(masked.size());
    for (std::size_t i = 0; i < masked.size(); ++i)
        text[i] = static_cast<char>(static_cast<unsigned char>(masked[i]) ^ pattern[i % kXorPatternSize]);
}

} // namespace koyo
