// Writes the table that FloatTextTableTest checks the conversions against, with
// MPFR as the reference, to standard output. The table is made on Linux, where
// MPFR is, and read wherever the conversions run (Windows too).
//
// One case a line, fields separated by tabs; bits are the ten bytes of an
// Extended as 20 hexadecimal digits, sign and exponent first, then the
// significand (1 is 3fff8000000000000000):
//
//     P  text  bits            ParseFloatText(text, '.') gives these bits
//     P  text  overflow        ParseFloatText(text, '.') rejects the text
//     F  bits  digits  exp     RoundToDecimal gives 0.digits × 10^exp (sign from the bits)
//
// The texts: fixed cases at the ends of the range, exact midpoints between
// neighbours and texts a hair above and below them (some with more digits than
// any midpoint has), and random decimals; a fixed seed makes the same table
// each time.

#include "ExtendedBits.h"

#include <mpfr.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace {

std::mt19937_64 random(20260105);

long Uniform(long low, long high)
{
    return std::uniform_int_distribution<long>(low, high)(random);
}

std::string Bits(long double x)
{
    const ExtendedBits bits = BitsOf(x);
    char text[24];
    std::snprintf(text, sizeof text, "%04x%016llx", unsigned(bits.signAndExponent), (unsigned long long)bits.significand);
    return text;
}

// MPFR set up to round as an Extended: see FloatTextMpfrTest.cpp.
void UseExtendedRange()
{
    mpfr_set_emin(-16444);
    mpfr_set_emax(16384);
}

// The Extended nearest to the decimal text (MPFR reads '.'), or false beyond the range.
bool Reference(const std::string& text, long double& value)
{
    mpfr_t x;
    mpfr_init2(x, 64);
    const int ternary = mpfr_strtofr(x, text.c_str(), nullptr, 10, MPFR_RNDN);
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    const bool finite = !mpfr_inf_p(x);
    value = mpfr_get_ld(x, MPFR_RNDN);
    mpfr_clear(x);
    return finite;
}

// The exact decimal of n × 2^k, n odd or not, as text with '.'.
std::string Dyadic(mpz_t n, long k)
{
    mpz_t scaled;
    mpz_init(scaled);
    long decimals = 0;
    if (k >= 0) {
        mpz_mul_2exp(scaled, n, k);
    } else {
        mpz_ui_pow_ui(scaled, 5, -k);
        mpz_mul(scaled, scaled, n);
        decimals = -k;
    }
    std::string digits(mpz_sizeinbase(scaled, 10) + 2, '\0');
    mpz_get_str(digits.data(), 10, scaled);
    digits.resize(std::strlen(digits.c_str()));
    mpz_clear(scaled);
    if (decimals == 0)
        return digits;
    if (long(digits.size()) <= decimals)
        digits.insert(0, decimals - digits.size() + 1, '0');
    digits.insert(digits.size() - decimals, ".");
    return digits;
}

// Halfway between x ≥ 0 and its upper neighbour.
std::string Midpoint(long double x)
{
    const auto [significand, biased] = BitsOf(x);
    const long exponent = long(biased == 0 ? 1 : biased) - 16383 - 63;
    mpz_t n;
    mpz_init(n);
    mpz_set_ui(n, significand >> 32);
    mpz_mul_2exp(n, n, 32);
    mpz_add_ui(n, n, significand & 0xffffffff);
    mpz_mul_2exp(n, n, 1);
    mpz_add_ui(n, n, 1);
    std::string text = Dyadic(n, exponent - 1);
    mpz_clear(n);
    return text;
}

void Format(long double x);

// A text, and the digits of its value.
void Parse(const std::string& text)
{
    long double value;
    if (Reference(text, value)) {
        std::printf("P\t%s\t%s\n", text.c_str(), Bits(value).c_str());
        Format(value);
    } else {
        std::printf("P\t%s\toverflow\n", text.c_str());
    }
}

// The midpoint, and texts above and below it by one unit in a digit `places`
// beyond its last.
void ParseAround(const std::string& midpoint, long places)
{
    Parse(midpoint);
    const std::string zeros(places - 1, '0');
    const std::string point = midpoint.find('.') == std::string::npos ? "." : "";
    Parse(midpoint + point + zeros + "1");
    std::string below = midpoint;
    std::size_t last = below.size() - 1;
    while (below[last] == '0' || below[last] == '.')  // a midpoint ends in 5, or is whole
        --last;
    --below[last];
    Parse(below + point + std::string(places, '9'));
}

// RoundToDecimal's reference: 18 correctly rounded digits, then 15, upwards from 5.
void Format(long double x)
{
    if (x == 0 || !std::isfinite(x))
        return;
    mpfr_t value;
    mpfr_init2(value, 64);
    mpfr_set_ld(value, x, MPFR_RNDN);
    char digits[32];
    mpfr_exp_t exponent;
    mpfr_get_str(digits, &exponent, 10, 18, value, MPFR_RNDN);
    mpfr_clear(value);
    const char* p = digits[0] == '-' ? digits + 1 : digits;
    unsigned long long first15 = std::strtoull(std::string(p, 15).c_str(), nullptr, 10);
    if (p[15] >= '5')
        ++first15;
    if (first15 == 1000000000000000ULL) {
        first15 /= 10;
        ++exponent;
    }
    while (first15 % 10 == 0)
        first15 /= 10;
    std::printf("F\t%s\t%llu\t%ld\n", Bits(x).c_str(), first15, long(exponent));
}

long double RandomExtended(int lowBiased, int highBiased)
{
    std::uint64_t significand = random();
    const std::uint16_t biased = std::uint16_t(Uniform(lowBiased, highBiased));
    if (biased == 0)
        significand &= ~(std::uint64_t(1) << 63);
    else
        significand |= std::uint64_t(1) << 63;
    return FromBits({significand, biased});
}

std::string RandomDigits(long count)
{
    std::string digits(count, '0');
    for (char& d : digits)
        d = char('0' + Uniform(0, 9));
    return digits;
}

} // namespace

int main()
{
    UseExtendedRange();

    // Fixed cases. The first is the deep subnormal tie 3 × 2^-16446, between one and
    // two steps of the smallest subnormal: it goes to the even two steps,
    // 0x0.000000000000002p-16385.
    mpz_t three;
    mpz_init_set_ui(three, 3);
    Parse(Dyadic(three, -16446));
    mpz_clear(three);
    for (const char* text : {"0", "-0", "0.1", "36.6", "97.88", "-273.15", "1e4932", "1e4933", "1e-4951",
                             "1.18973149535723176502e4932", "1.18973149535723176505e4932",
                             "3.6451995318824746025e-4951", "1e-4940", "18446744073709551617",
                             "1.7976931348623157e308", "4.9406564584124654e-324"})
        Parse(text);
    ParseAround(Midpoint(LDBL_MAX), 1);                      // the overflow line
    ParseAround(Midpoint(std::nextafterl(LDBL_MAX, 0)), 3);
    ParseAround(Midpoint(0), 1);                             // half the smallest subnormal
    ParseAround(Midpoint(std::nextafterl(LDBL_MIN, 0)), 2);  // the longest midpoint of all
    ParseAround(Midpoint(LDBL_MIN), 1);
    ParseAround(Midpoint(1), 1);
    for (long double limit : {(long double)DBL_MAX, (long double)DBL_MIN, (long double)DBL_TRUE_MIN})
        ParseAround(Midpoint(limit), 2);  // the limits of double, which the programs' stores meet

    // Midpoints of random neighbours: subnormal, near LDBL_MIN, everyday, near LDBL_MAX,
    // anywhere. One in ten with its hair 11,000 to 13,000 digits beyond the midpoint's
    // end, past the digits that any midpoint needs.
    const int ranges[][2] = {{0, 0}, {1, 3}, {16383 - 70, 16383 + 70}, {32763, 32766}, {0, 32766}};
    for (const auto& range : ranges) {
        for (int i = 0; i < 60; ++i) {
            const long places = i % 10 == 0 ? Uniform(11000, 13000) : Uniform(1, 20);
            ParseAround(Midpoint(std::fabs(RandomExtended(range[0], range[1]))), places);
        }
    }

    // Random decimals of 1 to 40 digits: everyday exponents, and the ends of the range.
    for (int i = 0; i < 1500; ++i) {
        const long count = Uniform(1, 40);
        const long kind = Uniform(0, 3);
        const long exponent = kind < 2 ? Uniform(-30, 30) : kind == 2 ? Uniform(4925, 4933) : Uniform(-4952, -4930);
        std::string text = (Uniform(0, 1) ? "-" : "") + RandomDigits(count);
        text.insert(text.size() - Uniform(0, count), ".");
        Parse(text + "e" + std::to_string(exponent));
    }

    // FormatFloatText's digits: random bit patterns everywhere and of everyday size
    // (the values of the texts above are there too).
    for (int i = 0; i < 1500; ++i)
        Format(RandomExtended(0, 32766) * (Uniform(0, 1) ? 1 : -1));
    for (int i = 0; i < 1500; ++i)
        Format(RandomExtended(16383 - 70, 16383 + 70));
    for (long double x : {LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, 97.88L, 1.0L / 3, 0xd.bcd6734ed6f3201p-1L,
                          123456789012345499.5L, 0x0.00000235b0efea7p-16385L})
        Format(x);
    return 0;
}
