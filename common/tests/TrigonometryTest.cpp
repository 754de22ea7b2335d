// Cos, Sin and ArcTan: the cut-off at 2^63, agreement with MPFR's correctly
// rounded values, and independence from the caller's rounding mode.

#include "Trigonometry.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cfenv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

namespace {

std::string Hex(long double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

const long double kInfinity = std::numeric_limits<long double>::infinity();

TEST(Trigonometry, CosAndSinAreZeroFromTwoToThe63On)
{
    const long double justBelow = std::nextafter(0x1p63L, 0.0L);
    const long double atOrBeyond[] = {0x1p63L, -0x1p63L, std::nextafter(0x1p63L, kInfinity), 0x1p64L,
                                      1e300L, LDBL_MAX, -LDBL_MAX, kInfinity, -kInfinity};
    for (const long double x : atOrBeyond) {
        SCOPED_TRACE(Hex(x));
        EXPECT_EQ(Cos(x).Value(), 0.0L);
        EXPECT_EQ(Sin(x).Value(), 0.0L);
    }
    for (const long double x : {justBelow, -justBelow}) {
        SCOPED_TRACE(Hex(x));
        EXPECT_EQ(Cos(x).Value(), std::cos(x));
        EXPECT_EQ(Sin(x).Value(), std::sin(x));
        EXPECT_NE(Cos(x).Value(), 0.0L);
        EXPECT_NE(Sin(x).Value(), 0.0L);
    }
}

TEST(Trigonometry, ExactValues)
{
    EXPECT_EQ(Cos(0.0L).Value(), 1.0L);
    EXPECT_EQ(Sin(0.0L).Value(), 0.0L);
    EXPECT_TRUE(std::signbit(Sin(-0.0L).Value()));
    EXPECT_EQ(ArcTan(0.0L).Value(), 0.0L);
    // pi/4 rounded to 64 significant bits: ...c234|c4 rounds up to ...c235.
    EXPECT_EQ(Hex(ArcTan(1.0L).Value()), Hex(0xc.90fdaa22168c235p-4L));
    EXPECT_EQ(Hex(ArcTan(-1.0L).Value()), Hex(-0xc.90fdaa22168c235p-4L));
    EXPECT_EQ(Hex(ArcTan(kInfinity).Value()), Hex(0xc.90fdaa22168c235p-3L));
}

// Distance in units of the last place between a result and MPFR's correctly
// rounded value at 64 bits.
long double UlpsFromMpfr(long double result, int (*function)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), long double x)
{
    mpfr_t argument, exact;
    mpfr_init2(argument, 64);
    mpfr_init2(exact, 64);
    mpfr_set_ld(argument, x, MPFR_RNDN);
    function(exact, argument, MPFR_RNDN);
    const long double expected = mpfr_get_ld(exact, MPFR_RNDN);
    mpfr_clear(argument);
    mpfr_clear(exact);
    if (result == expected)
        return 0;
    const long double ulp = std::nextafter(std::fabs(expected), kInfinity) - std::fabs(expected);
    return std::fabs(result - expected) / ulp;
}

TEST(Trigonometry, WithinOneUnitInTheLastPlaceOfMpfr)
{
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<long double> angles(-1e4L, 1e4L);
    std::uniform_int_distribution<int> exponents(-40, 62);
    for (int i = 0; i < 20000; ++i) {
        // Half of the arguments of every magnitude up to the cut-off.
        const long double x = i % 2 == 0 ? angles(random) : std::ldexp(angles(random) / 1e4L, exponents(random));
        SCOPED_TRACE(Hex(x));
        ASSERT_LE(UlpsFromMpfr(Cos(x).Value(), mpfr_cos, x), 1.0L);
        ASSERT_LE(UlpsFromMpfr(Sin(x).Value(), mpfr_sin, x), 1.0L);
        ASSERT_LE(UlpsFromMpfr(ArcTan(x).Value(), mpfr_atan, x), 1.0L);
    }
}

TEST(Trigonometry, RoundToNearestWhateverTheCallersMode)
{
    const long double x = 0.7853981633974483096L;
    const long double cosine = Cos(x).Value(), sine = Sin(x).Value(), arctangent = ArcTan(x).Value();
    for (const int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        SCOPED_TRACE(mode);
        std::fesetround(mode);
        const long double c = Cos(x).Value(), s = Sin(x).Value(), a = ArcTan(x).Value();
        const int modeAfter = std::fegetround();
        std::fesetround(FE_TONEAREST);
        EXPECT_EQ(modeAfter, mode);
        EXPECT_EQ(Hex(c), Hex(cosine));
        EXPECT_EQ(Hex(s), Hex(sine));
        EXPECT_EQ(Hex(a), Hex(arctangent));
    }
}

} // namespace
