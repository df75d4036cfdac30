#include "text/Cp932Find.h"

#include "text/Cp932.h"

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

bool Matches(const char* at, std::string_view key) {
    return std::memcmp(at, key.data(), key.size()) == 0;
}

// Where the bytes of key stand in the first places from `from` on that a
// block of `width` bytes can test: `width` places are tried at once, and
// only where the first and the last byte of the key both match are the bytes
// compared. Sets from to the first place not yet tried.
#if defined(__SSE2__)
std::size_t FindBytesSse2(std::string_view text, std::string_view key, std::size_t& from) {
    const char* s = text.data();
    const std::size_t m = key.size();
    const __m128i first = _mm_set1_epi8(key.front());
    const __m128i last = _mm_set1_epi8(key.back());
    for (; from + 16 + m - 1 <= text.size(); from += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + from));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + from + m - 1));
        auto mask = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, last))));
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(mask));
            if (Matches(s + at, key))
                return at;
        }
    }
    return npos;
}
#endif

#if defined(KOYO_FIND_AVX2)
__attribute__((target("avx2"))) std::size_t FindBytesAvx2(std::string_view text,
                                                         std::string_view key,
                                                         std::size_t& from) {
    const char* s = text.data();
    const std::size_t m = key.size();
    const __m256i first = _mm256_set1_epi8(key.front());
    const __m256i last = _mm256_set1_epi8(key.back());
    for (; from + 32 + m - 1 <= text.size(); from += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + from));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + from + m - 1));
        auto mask = static_cast<unsigned>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, last))));
        for (; mask != 0; mask &= mask - 1) {
            const std::size_t at = from + static_cast<std::size_t>(std::countr_zero(mask));
            if (Matches(s + at, key))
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

// The first place at or after from where the bytes of key stand, whatever
// the characters around them.
std::size_t FindBytes(std::string_view text, std::string_view key, std::size_t from) {
    const std::size_t m = key.size();
    if (m > text.size() || from > text.size() - m)
        return npos;
    std::size_t at = npos;
#if defined(KOYO_FIND_AVX2)
    if (HasAvx2() && (at = FindBytesAvx2(text, key, from)) != npos)
        return at;
#endif
#if defined(__SSE2__)
    if ((at = FindBytesSse2(text, key, from)) != npos)
        return at;
#endif
    for (; from + m <= text.size(); ++from)
        if (text[from] == key.front() && Matches(text.data() + from, key))
            return from;
    return at;
}

} // namespace

std::size_t FindCp932(std::string_view text, std::string_view key) {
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
            boundary += IsCp932LeadByte(static_cast<unsigned char>(text[boundary])) ? 2 : 1;
        if (boundary == at)
            return at;
        from = at + 1; // the second byte of a character: the next one starts after it
    }
}

} // namespace koyo
