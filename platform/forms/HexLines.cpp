#include "HexLines.h"

#include <bit>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define HEX_LINES_256 1
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

// The digits of a block, as unsigned bytes, become values in two ways: less '0'
// ('0'-'9' give 0-9), and, case folded, less 'a' ('a'-'f' and 'A'-'F' give 0-5).
// Every other byte gives more than 9 in the first and more than 5 in the second.
// A decimal digit's second value is 0xC0 or more, a letter's first 0x11 or more,
// so the smaller of the first and the second plus 10 is the digit's value.
// Each two values, the first in the low byte of a 16-bit lane, then make a byte.

namespace {

// Moves next over the line ends and blanks there, counting the line ends;
// returns whether there were any.
bool SkipLineBreaks(const char*& next, const char* end, HexLines& lines)
{
    const char* const start = next;
    for (; next != end && (*next == ' ' || *next == '\n'); ++next) {
        if (*next == '\n') {
            ++lines.lineEnds;
            lines.lineStart = next + 1;
        }
    }
    return next != start;
}

#ifdef __SSE2__
struct Lanes128 {
    __m128i isDigit; // 0xFF for each byte that is a digit
    __m128i pairs;   // in the low byte of each 16-bit lane, the byte of its two digits
};

Lanes128 ReadLanes128(const char* text)
{
    const __m128i digits = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text));
    const __m128i decimal = _mm_sub_epi8(digits, _mm_set1_epi8('0'));
    const __m128i letter = _mm_sub_epi8(_mm_or_si128(digits, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i isDecimal = _mm_cmpeq_epi8(_mm_min_epu8(decimal, _mm_set1_epi8(9)), decimal);
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
    const __m128i values = _mm_min_epu8(decimal, _mm_add_epi8(letter, _mm_set1_epi8(10)));
    const __m128i high = _mm_slli_epi16(_mm_and_si128(values, _mm_set1_epi16(0x00FF)), 4);
    return {_mm_or_si128(isDecimal, isLetter), _mm_or_si128(high, _mm_srli_epi16(values, 8))};
}

bool AllDigits(const Lanes128& lanes)
{
    return _mm_movemask_epi8(lanes.isDigit) == 0xFFFF;
}
#endif

} // namespace

HexLines ReadHexLines128(const char* next, const char* end, std::uint8_t*& out)
{
    HexLines lines;
    // Kept in a local: a store through a byte pointer could change out itself.
    std::uint8_t* bytes = out;
    do {
#ifdef __SSE2__
        while (end - next >= 16) {
            const Lanes128 first = ReadLanes128(next);
            if (!AllDigits(first))
                break;
            if (end - next >= 32) {
                const Lanes128 second = ReadLanes128(next + 16);
                if (AllDigits(second)) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(first.pairs, second.pairs));
                    next += 32;
                    bytes += 16;
                    continue;
                }
            }
            // The run ends within the next sixteen bytes.
            _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(first.pairs, _mm_setzero_si128()));
            next += 16;
            bytes += 8;
            break;
        }
#endif
    } while (SkipLineBreaks(next, end, lines));
    out = bytes;
    lines.next = next;
    return lines;
}

#ifdef HEX_LINES_256
bool HasHexLines256()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) HexLines ReadHexLines256(const char* next, const char* end, std::uint8_t*& out)
{
    HexLines lines;
    std::uint8_t* bytes = out;
    while (end - next >= 32) {
        const __m256i digits = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(next));
        const __m256i decimal = _mm256_sub_epi8(digits, _mm256_set1_epi8('0'));
        const __m256i letter = _mm256_sub_epi8(_mm256_or_si256(digits, _mm256_set1_epi8(0x20)), _mm256_set1_epi8('a'));
        // Zero for a digit: the first value at most 9, or the second at most 5.
        const __m256i beyond = _mm256_min_epu8(_mm256_subs_epu8(decimal, _mm256_set1_epi8(9)),
                                               _mm256_subs_epu8(letter, _mm256_set1_epi8(5)));
        const auto isDigit = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(beyond, _mm256_setzero_si256())));
        const __m256i values = _mm256_min_epu8(decimal, _mm256_add_epi8(letter, _mm256_set1_epi8(10)));
        const __m256i high = _mm256_slli_epi16(_mm256_and_si256(values, _mm256_set1_epi16(0x00FF)), 4);
        const __m256i pairs = _mm256_or_si256(high, _mm256_srli_epi16(values, 8));
        // Each 128-bit half packs its 8 bytes into its own low quadword; the
        // first and third quadwords are then the 16 bytes in order.
        const __m128i packed =
            _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(pairs, pairs), 0b1000));
        if (isDigit == 0xFFFFFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes), packed);
            next += 32;
            bytes += 16;
            continue;
        }
        // The run ends within these 32 bytes: the first block may still be whole.
        unsigned from = 0;
        if ((isDigit & 0xFFFF) == 0xFFFF) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes), packed);
            from = 16;
            bytes += 8;
        }
        // Then the line ends and blanks from there on, as far as they go within
        // these 32 bytes; should they go further, the next round goes on.
        const auto isLineEnd = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(digits, _mm256_set1_epi8('\n'))));
        const auto isBlank = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(digits, _mm256_set1_epi8(' '))));
        const int breaks = std::countr_one((isLineEnd | isBlank) >> from);
        const auto lineEnds =
            static_cast<std::uint32_t>((isLineEnd >> from) & ((std::uint64_t{1} << breaks) - 1));
        if (lineEnds != 0) {
            lines.lineEnds += std::popcount(lineEnds);
            lines.lineStart = next + from + (32 - std::countl_zero(lineEnds));
        }
        next += from + static_cast<unsigned>(breaks);
        if (breaks == 0) {
            out = bytes;
            lines.next = next;
            return lines;
        }
    }
    // Fewer than 32 bytes are left.
    out = bytes;
    const HexLines rest = ReadHexLines128(next, end, out);
    lines.next = rest.next;
    if (rest.lineEnds > 0) {
        lines.lineEnds += rest.lineEnds;
        lines.lineStart = rest.lineStart;
    }
    return lines;
}
#else
bool HasHexLines256()
{
    return false;
}

HexLines ReadHexLines256(const char* next, const char* end, std::uint8_t*& out)
{
    return ReadHexLines128(next, end, out);
}
#endif

HexLines ReadHexLines(const char* next, const char* end, std::uint8_t*& out)
{
    return HasHexLines256() ? ReadHexLines256(next, end, out) : ReadHexLines128(next, end, out);
}
