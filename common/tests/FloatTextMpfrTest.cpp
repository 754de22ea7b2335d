// Random comparisons with MPFR, an independent arbitrary-precision library,
// set up to round exactly as an Extended does.
//
// Each test draws at least 100,000 inputs from a fixed seed; FLOAT_TEXT_SEED in
// the environment chooses another (each test prints the seed it used). A mismatch
// prints the input and the two results in hexadecimal ("%La").

#include "Extended.h"
#include "FloatText.h"

#include "Exceptions.h"
#include "ExtendedBits.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <random>
#include <string>

namespace {

#ifdef FLOAT_TEXT_HEAVY_SWEEPS
constexpr long kRounds = 30;  // about three million inputs per comparison
#else
constexpr long kRounds = 1;
#endif

using Random = std::mt19937_64;

std::uint64_t Seed()
{
    const char* text = std::getenv("FLOAT_TEXT_SEED");
    return text ? std::strtoull(text, nullptr, 0) : 20251215;
}

long Uniform(Random& random, long low, long high)  // from low to high, both included
{
    return std::uniform_int_distribution<long>(low, high)(random);
}

bool Chance(Random& random, double p)
{
    return std::bernoulli_distribution(p)(random);
}

std::string Hex(long double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

// Reports the first few mismatches in full and counts them all.
class Mismatches {
public:
    void Add(const std::string& report)
    {
        if (++count_ <= 20)
            ADD_FAILURE() << report;
    }
    void Check(const char* what, long inputs) const
    {
        std::cout << what << ": " << inputs << " inputs, seed " << Seed() << ", "
                  << count_ << " mismatches\n";
        EXPECT_EQ(count_, 0) << "see the first reports above";
    }

private:
    long count_ = 0;
};

// ---- The x87 format from its parts ---------------------------------------

// The 80-bit format: a 64-bit significand whose top bit is the integer bit
// (1 for normal numbers, 0 for subnormal ones, whose biased exponent is 0),
// a 15-bit biased exponent and a sign bit. The value is
// significand × 2^(exponent - 16383 - 63), with exponent 1 for subnormals.
long double FromParts(bool negative, int biasedExponent, std::uint64_t significand)
{
    if (biasedExponent == 0)
        significand &= ~(std::uint64_t(1) << 63);
    else
        significand |= std::uint64_t(1) << 63;
    return FromBits({significand, std::uint16_t(biasedExponent | (negative ? 0x8000 : 0))});
}

// A finite Extended with random bits; biased exponents from low to high.
long double RandomBits(Random& random, int low = 0, int high = 32766)
{
    return FromParts(Chance(random, 0.5), int(Uniform(random, low, high)), random());
}

// ---- MPFR rounding like an Extended ----------------------------------------
//
// MPFR writes a number as 0.1b b b... × 2^e. The largest Extended,
// (2 - 2^-63) × 2^16383, is 0.11...1 × 2^16384, so emax = 16384. The smallest
// subnormal, 2^-16445, is 0.1 × 2^-16444, so emin = -16444. With precision 64 and
// mpfr_subnormalize after each rounding, numbers below 2^-16382 (LDBL_MIN) keep
// only the bits a subnormal Extended has.

class ExtendedRangeForMpfr : public testing::Environment {
    void SetUp() override
    {
        mpfr_set_emin(-16444);
        mpfr_set_emax(16384);
    }
};
const auto* const kEnvironment = testing::AddGlobalTestEnvironment(new ExtendedRangeForMpfr);

class Mpfr {
public:
    Mpfr() { mpfr_init2(x_, 64); }
    ~Mpfr() { mpfr_clear(x_); }
    Mpfr(const Mpfr&) = delete;
    Mpfr& operator=(const Mpfr&) = delete;
    mpfr_ptr get() { return x_; }

private:
    mpfr_t x_;
};

class Mpz {
public:
    Mpz() { mpz_init(z_); }
    ~Mpz() { mpz_clear(z_); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    mpz_ptr get() { return z_; }
    std::string Decimal()
    {
        std::string text(mpz_sizeinbase(z_, 10) + 2, '\0');
        mpz_get_str(text.data(), 10, z_);
        text.resize(std::strlen(text.c_str()));
        return text;
    }

private:
    mpz_t z_;
};

// Completes an MPFR operation, given the ternary value it returned: a result
// below LDBL_MIN is rounded again to the bits a subnormal has. Returns false
// when the result overflowed to infinity.
bool Finish(mpfr_ptr x, int ternary)
{
    mpfr_subnormalize(x, ternary, MPFR_RNDN);
    return !mpfr_inf_p(x);
}

TEST(MpfrReference, HasTheExtendedRange)
{
    Mpfr x;
    mpfr_set_inf(x.get(), 1);
    mpfr_nextbelow(x.get());
    EXPECT_TRUE(SameBits(mpfr_get_ld(x.get(), MPFR_RNDN), LDBL_MAX));
    mpfr_set_zero(x.get(), 1);
    mpfr_nextabove(x.get());
    EXPECT_TRUE(SameBits(mpfr_get_ld(x.get(), MPFR_RNDN), LDBL_TRUE_MIN));
    // Below LDBL_MIN the step is the smallest subnormal, 2^-16445, although 64
    // bits at 2^-16383 would reach 2^-16446. So 2^-16383 + 2^-16446 is a tie,
    // which goes to the even 2^-16383.
    mpfr_set_ui_2exp(x.get(), 1, -16383, MPFR_RNDN);
    Mpfr step;
    mpfr_set_ui_2exp(step.get(), 1, -16446, MPFR_RNDN);
    ASSERT_TRUE(Finish(x.get(), mpfr_add(x.get(), x.get(), step.get(), MPFR_RNDN)));
    EXPECT_TRUE(SameBits(mpfr_get_ld(x.get(), MPFR_RNDN), 0x1p-16383L));
}

// ---- Texts for ParseFloatText ---------------------------------------------

// A decimal number: (minus) digits × 10^power.
struct Decimal {
    bool negative = false;
    std::string digits;
    long power = 0;
};

// The reference reading: MPFR's own parser on "[-]digitse<power>".
// Returns false when the value is beyond the Extended range.
bool ReferenceValue(const Decimal& number, long double& value)
{
    const std::string text = (number.negative ? "-" : "") + number.digits + "e" + std::to_string(number.power);
    Mpfr x;
    if (!Finish(x.get(), mpfr_strtofr(x.get(), text.c_str(), nullptr, 10, MPFR_RNDN)))
        return false;
    value = mpfr_get_ld(x.get(), MPFR_RNDN);
    return true;
}

// Writes the number as a user might type it: blanks, a sign, the separator at
// a random place, an exponent in one of its forms.
std::string UserText(const Decimal& number, char separator, Random& random)
{
    const long n = long(number.digits.size());
    // digits × 10^power = int.frac × 10^exponent with split = length of int.
    // The exponent must stay within ±4999, which the grammar can express.
    const long lowSplit = std::max(0L, number.power + n - 4999);
    const long highSplit = std::min(n, number.power + n + 4999);
    const long split = Uniform(random, lowSplit, highSplit);
    const long exponent = number.power + n - split;

    std::string text(Uniform(random, 0, 2), ' ');
    if (number.negative)
        text += '-';
    else if (Chance(random, 0.2))
        text += '+';
    text.append(number.digits, 0, split);
    if (split < n || Chance(random, 0.3)) {
        text += separator;
        text.append(number.digits, split);
    }
    if (exponent != 0 || Chance(random, 0.3)) {
        text += Chance(random, 0.5) ? 'e' : 'E';
        if (exponent < 0)
            text += '-';
        else if (Chance(random, 0.3))
            text += '+';
        if (exponent != 0 || Chance(random, 0.5)) {
            text.append(Uniform(random, 0, 1) * Uniform(random, 1, 3), '0');
            text += std::to_string(std::labs(exponent));
        }
    }
    text.append(Uniform(random, 0, 2), ' ');
    return text;
}

std::string RandomDigits(Random& random, long count)
{
    std::string digits(count, '0');
    for (char& d : digits)
        d = char('0' + Uniform(random, 0, 9));
    return digits;
}

// The exact decimal of n × 2^k: n × 2^k itself when k ≥ 0, otherwise
// n × 5^-k × 10^k.
Decimal DyadicDecimal(Mpz& n, long k)
{
    Decimal number;
    if (k >= 0) {
        mpz_mul_2exp(n.get(), n.get(), k);
    } else {
        Mpz five;
        mpz_ui_pow_ui(five.get(), 5, -k);
        mpz_mul(n.get(), n.get(), five.get());
        number.power = k;
    }
    number.digits = n.Decimal();
    return number;
}

// An Extended's significand and binary exponent: x = significand × 2^exponent.
struct Parts {
    std::uint64_t significand;
    long exponent;
};

Parts SplitExtended(long double x)  // x ≥ 0
{
    const auto [significand, biased] = BitsOf(x);
    return {significand, long(biased == 0 ? 1 : biased) - 16383 - 63};
}

// Halfway between x and its upper neighbour (significand + 1) × 2^exponent, and a
// hair above and below, as three decimals. Works for LDBL_MAX too, whose upper
// neighbour 2^16384 lies outside the range.
void HalfwayDecimals(long double x, bool negative, Random& random, Decimal out[3])
{
    const Parts parts = SplitExtended(x);
    for (int i = 0; i < 3; ++i) {
        Mpz n;
        mpz_set_ui(n.get(), parts.significand);
        mpz_mul_2exp(n.get(), n.get(), 1);
        mpz_add_ui(n.get(), n.get(), 1);
        out[i] = DyadicDecimal(n, parts.exponent - 1);
        out[i].negative = negative;
    }
    // A hair: one unit in a digit 1 to 20 places after the exact midpoint's last;
    // one time in twenty far beyond, past the 11,515 digits that the longest
    // midpoint has, where a reader that keeps fewer digits must still see it.
    for (int i = 1; i < 3; ++i) {
        const long places = Chance(random, 0.05) ? Uniform(random, 11000, 13000) : Uniform(random, 1, 20);
        Decimal& d = out[i];
        d.digits.append(places, '0');
        d.power -= places;
        Mpz n;
        mpz_set_str(n.get(), d.digits.c_str(), 10);
        if (i == 1)
            mpz_add_ui(n.get(), n.get(), 1);
        else
            mpz_sub_ui(n.get(), n.get(), 1);
        d.digits = n.Decimal();
    }
}

// Random positive Extended for halfway cases: mostly moderate exponents (short
// exact decimals), some anywhere, some at the top, some subnormal or near LDBL_MIN.
long double RandomBase(Random& random)
{
    const long kind = Uniform(random, 0, 9);
    if (kind < 6)
        return std::fabs(RandomBits(random, 16383 - 200, 16383 + 200));
    if (kind < 7)
        return std::fabs(RandomBits(random));
    if (kind < 8)
        return Chance(random, 0.2) ? LDBL_MAX : std::fabs(RandomBits(random, 32760, 32766));
    if (Chance(random, 0.1))
        return Chance(random, 0.5) ? 0.0L : std::nextafterl(LDBL_MIN, 0);
    return std::fabs(RandomBits(random, 0, 2));
}

TEST(ParseAgainstMpfr, RandomAndAdversarialTexts)
{
    Random random(Seed());
    Mismatches mismatches;
    long inputs = 0;

    auto compare = [&](const Decimal& number) {
        const char separator = Chance(random, 0.5) ? ',' : '.';
        const std::string text = UserText(number, separator, random);
        long double expected = 0;
        const bool inRange = ReferenceValue(number, expected);
        const std::optional<Extended> actual = TryParseFloatText(text, separator);
        ++inputs;
        if (!inRange && actual)
            mismatches.Add("'" + text + "': MPFR overflows, parsed " + Hex(actual->Value()));
        else if (inRange && !actual)
            mismatches.Add("'" + text + "': rejected, MPFR gives " + Hex(expected));
        else if (inRange && !SameBits(actual->Value(), expected))
            mismatches.Add("'" + text + "': parsed " + Hex(actual->Value()) + ", MPFR gives " + Hex(expected));
    };

    for (long round = 0; round < kRounds; ++round) {
        // Random digit strings, 1 to 60 digits (one in a hundred up to 3000),
        // exponents mostly small, some anywhere in the grammar's range, some at
        // the ends of the Extended range.
        for (int i = 0; i < 60000; ++i) {
            Decimal number;
            number.negative = Chance(random, 0.5);
            number.digits = RandomDigits(random, Chance(random, 0.01) ? Uniform(random, 61, 3000) : Uniform(random, 1, 60));
            const long n = long(number.digits.size());
            const long kind = Uniform(random, 0, 9);
            if (kind < 5)
                number.power = Uniform(random, -40, 40) - n;
            else if (kind < 7)
                number.power = Uniform(random, -4999, 4999) - Uniform(random, 0, n);
            else if (kind < 9)
                number.power = 4932 - n + Uniform(random, -2, 1);
            else
                number.power = -4951 - n + Uniform(random, -2, 4);
            compare(number);
        }
        // Exact midpoints between neighbours, and a hair above and below them.
        for (int i = 0; i < 5000; ++i) {
            Decimal numbers[3];
            HalfwayDecimals(RandomBase(random), Chance(random, 0.5), random, numbers);
            for (const Decimal& number : numbers)
                compare(number);
        }
        // Near LDBL_MAX, LDBL_MIN, the smallest subnormals, and the limits of
        // double that the programs' stores meet: the first 1 to 25 digits of a
        // value there, with random digits after them.
        const long double doubleLimits[] = {DBL_MAX, DBL_MIN, DBL_TRUE_MIN};
        for (int i = 0; i < 25000; ++i) {
            const long kind = Uniform(random, 0, 3);
            long double x = kind == 0 ? std::fabs(RandomBits(random, 32764, 32766))
                          : kind == 1 ? std::fabs(RandomBits(random, 0, 2))
                          : kind == 2 ? LDBL_TRUE_MIN * Uniform(random, 1, 100)
                                      : doubleLimits[Uniform(random, 0, 2)];
            if (kind == 3) {
                for (long step = Uniform(random, -3, 3); step != 0; step += step > 0 ? -1 : 1)
                    x = std::nextafterl(x, step > 0 ? LDBL_MAX : 0);
            }
            Mpfr value;
            mpfr_set_ld(value.get(), x, MPFR_RNDN);
            const long keep = Uniform(random, 1, 25);
            char prefix[32];
            mpfr_exp_t exponent;  // x is about 0.prefix × 10^exponent
            mpfr_get_str(prefix, &exponent, 10, keep, value.get(), MPFR_RNDZ);
            const long added = Uniform(random, 0, 25);
            Decimal number;
            number.negative = Chance(random, 0.5);
            number.digits = prefix + RandomDigits(random, added);
            number.power = exponent - keep - added;
            compare(number);
        }
    }
    mismatches.Check("ParseFloatText against MPFR", inputs);
}

// ---- FormatFloatText --------------------------------------------------------

// The reference digits: MPFR's 18 correctly rounded digits of the exact value,
// then 15 digits, upwards when the 16th digit is 5 or more.
DecimalNumber ReferenceDecimal(long double x)
{
    Mpfr value;
    mpfr_set_ld(value.get(), x, MPFR_RNDN);  // exact
    char digits[32];
    mpfr_exp_t exponent;
    mpfr_get_str(digits, &exponent, 10, 18, value.get(), MPFR_RNDN);

    DecimalNumber result;
    const char* p = digits;
    if (*p == '-') {
        result.negative = true;
        ++p;
    }
    std::uint64_t first15 = std::strtoull(std::string(p, 15).c_str(), nullptr, 10);
    if (p[15] >= '5')
        ++first15;
    result.exponent = int(exponent);
    if (first15 == 1000000000000000) {
        first15 /= 10;
        ++result.exponent;
    }
    while (first15 % 10 == 0)
        first15 /= 10;
    result.digits = std::to_string(first15);
    return result;
}

// Reads FormatFloatText's text back into {negative, digits, exponent}, and says
// whether the text had the form it should have for that exponent.
DecimalNumber DecodeText(std::string text, char separator, bool& formRight)
{
    DecimalNumber number;
    if (!text.empty() && text[0] == '-') {
        number.negative = true;
        text.erase(0, 1);
    }
    const std::size_t e = text.find('E');
    if (e != std::string::npos) {
        // d[,ddd]E[-]x is 0.dddd × 10^(x+1)
        std::string mantissa = text.substr(0, e);
        if (mantissa.size() > 1 && mantissa[1] == separator)
            mantissa.erase(1, 1);
        number.digits = mantissa;
        number.exponent = std::stoi(text.substr(e + 1)) + 1;
        formRight = number.exponent < -3 || number.exponent > 15;
    } else {
        const std::size_t point = text.find(separator);
        const std::string whole = text.substr(0, point);
        const std::string fraction = point == std::string::npos ? "" : text.substr(point + 1);
        if (whole == "0") {
            const std::size_t zeros = fraction.find_first_not_of('0');
            number.digits = fraction.substr(zeros);
            number.exponent = -int(zeros);
        } else {
            number.digits = whole + fraction;
            number.exponent = int(whole.size());
        }
        while (number.digits.size() > 1 && number.digits.back() == '0')
            number.digits.pop_back();
        formRight = number.exponent >= -3 && number.exponent <= 15;
    }
    return number;
}

std::string Show(const DecimalNumber& d)
{
    return std::string(d.negative ? "-" : "") + "0." + d.digits + "E" + std::to_string(d.exponent);
}

TEST(FormatAgainstMpfr, RandomAndAdversarialValues)
{
    Random random(Seed() + 1);
    Mismatches mismatches;
    long inputs = 0;

    auto compare = [&](long double x) {
        const char separator = Chance(random, 0.5) ? ',' : '.';
        if (x == 0) {  // a neighbour of the smallest power of ten may be zero
            ++inputs;
            if (FormatFloatText(x, separator) != "0")
                mismatches.Add(Hex(x) + ": shown \"" + FormatFloatText(x, separator) + "\"");
            return;
        }
        const DecimalNumber expected = ReferenceDecimal(x);
        const DecimalNumber rounded = RoundToDecimal(x);
        const std::string text = FormatFloatText(x, separator);
        bool formRight = false;
        const DecimalNumber shown = DecodeText(text, separator, formRight);
        ++inputs;
        if (!(rounded == expected) || !(shown == expected) || !formRight)
            mismatches.Add(Hex(x) + ": shown \"" + text + "\", step one " + Show(rounded) + ", MPFR gives " + Show(expected));
    };

    for (long round = 0; round < kRounds; ++round) {
        // Random bit patterns over the whole range, and over numbers of everyday size.
        for (int i = 0; i < 40000; ++i)
            compare(RandomBits(random));
        for (int i = 0; i < 10000; ++i)
            compare(RandomBits(random, 16383 - 70, 16383 + 70));
        // Powers of ten and their neighbours, where the exponent and the
        // form change, and "999999999999999|5" borders, where carries run.
        for (int i = 0; i < 25000; ++i) {
            const long power = Uniform(random, -4950, 4931);
            const bool carry = Chance(random, 0.5);
            const std::string text = (carry ? "9.999999999999995e" : "1e") + std::to_string(power);
            long double x = strtold(text.c_str(), nullptr);
            for (long step = Uniform(random, -3, 3); step != 0; step += step > 0 ? -1 : 1)
                x = std::nextafterl(x, step > 0 ? LDBL_MAX : 0);
            compare(Chance(random, 0.5) ? x : -x);
        }
        // Values whose 16th to 19th digits are near 4999|5..., where rounding
        // first to 18 digits changes the 15-digit result.
        for (int i = 0; i < 25000; ++i) {
            const std::string text = RandomDigits(random, 1) + "." + RandomDigits(random, 14) + "4999" +
                                     RandomDigits(random, Uniform(random, 0, 6)) + "e" +
                                     std::to_string(Uniform(random, -4950, 4931));
            compare(strtold(text.c_str(), nullptr));
        }
    }
    mismatches.Check("FormatFloatText against MPFR", inputs);
}

// ---- The temperature formula -------------------------------------------------

TEST(CelsiusFormulaAgainstMpfr, ThreeRoundedOperations)
{
    Random random(Seed() + 2);
    Mismatches mismatches;
    long inputs = 0;

    auto compare = [&](long double c) {
        // F = C * 9 / 5 + 32, each step rounded like an Extended.
        Mpfr f;
        mpfr_set_ld(f.get(), c, MPFR_RNDN);
        bool overflow = !Finish(f.get(), mpfr_mul_ui(f.get(), f.get(), 9, MPFR_RNDN));
        if (!overflow) {
            Finish(f.get(), mpfr_div_ui(f.get(), f.get(), 5, MPFR_RNDN));
            Finish(f.get(), mpfr_add_ui(f.get(), f.get(), 32, MPFR_RNDN));
        }
        ++inputs;
        try {
            const Extended actual = Extended(c) * 9 / 5 + 32;
            if (overflow)
                mismatches.Add("C = " + Hex(c) + ": MPFR overflows, got " + Hex(actual.Value()));
            else if (!SameBits(actual.Value(), mpfr_get_ld(f.get(), MPFR_RNDN)))
                mismatches.Add("C = " + Hex(c) + ": got " + Hex(actual.Value()) + ", MPFR gives " +
                               Hex(mpfr_get_ld(f.get(), MPFR_RNDN)));
        } catch (const EOverflow&) {
            if (!overflow)
                mismatches.Add("C = " + Hex(c) + ": EOverflow, MPFR gives " + Hex(mpfr_get_ld(f.get(), MPFR_RNDN)));
        }
    };

    // C * 9 overflows from about LDBL_MAX / 9 on; the steps below go 50
    // neighbours to either side of it.
    const long double limit = LDBL_MAX / 9;

    for (long round = 0; round < kRounds; ++round) {
        for (int i = 0; i < 40000; ++i)
            compare(RandomBits(random));
        for (int i = 0; i < 20000; ++i)
            compare(RandomBits(random, 16383 - 40, 16383 + 40));
        // Around the overflow line of the multiplication, on both sides of zero.
        for (int i = 0; i < 20000; ++i) {
            long double c = limit;
            for (long step = Uniform(random, -50, 50); step != 0; step += step > 0 ? -1 : 1)
                c = std::nextafterl(c, step > 0 ? LDBL_MAX : 0);
            compare(Chance(random, 0.5) ? c : -c);
        }
        for (int i = 0; i < 10000; ++i)
            compare(RandomBits(random, 32763, 32766));
        // Subnormal and nearly subnormal C, where 9 / 5 meets the lost bits.
        for (int i = 0; i < 10000; ++i)
            compare(RandomBits(random, 0, 5));
    }
    mismatches.Check("Celsius formula against MPFR", inputs);
}

} // namespace
