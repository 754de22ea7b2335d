// The checked arithmetic of Extended: which results raise which error, which
// raise none, and that the caller's floating-point environment survives both.

#include "Extended.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

std::string Hex(long double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

testing::AssertionResult SameBits(long double actual, long double expected)
{
    if (std::memcmp(&actual, &expected, 10) == 0)  // significand, sign and exponent
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << Hex(actual) << ", expected " << Hex(expected);
}

const Extended kMax = LDBL_MAX;
const Extended kMin = LDBL_MIN;         // smallest normal number, 2^-16382
const Extended kTiny = LDBL_TRUE_MIN;   // smallest subnormal number, 2^-16445

struct ErrorCase {
    const char* name;
    std::function<void()> operation;
    const char* className;
    const char* message;
};

const char* const kOverflow = "Floating point overflow";
const char* const kZeroDivide = "Floating point division by zero";
const char* const kInvalidOp = "Invalid floating point operation";

std::vector<ErrorCase> ErrorCases()
{
    return {
        {"product beyond LDBL_MAX", [] { kMax * 2; }, "EOverflow", kOverflow},
        {"sum beyond LDBL_MAX", [] { kMax + kMax; }, "EOverflow", kOverflow},
        {"difference beyond -LDBL_MAX", [] { -kMax - kMax; }, "EOverflow", kOverflow},
        {"quotient beyond LDBL_MAX", [] { kMax / 0.5L; }, "EOverflow", kOverflow},
        // LDBL_MAX + half its last step ties; the even neighbour is 2^16384.
        {"sum on the overflow line", [] { kMax + std::ldexp(1.0L, 16319); }, "EOverflow", kOverflow},
        {"one by zero", [] { Extended(1) / 0; }, "EZeroDivide", kZeroDivide},
        {"minus one by minus zero", [] { Extended(-1) / -0.0L; }, "EZeroDivide", kZeroDivide},
        {"smallest subnormal by zero", [] { kTiny / 0; }, "EZeroDivide", kZeroDivide},
        {"zero by zero", [] { Extended(0) / 0; }, "EInvalidOp", kInvalidOp},
        {"minus zero by zero", [] { Extended(-0.0L) / 0; }, "EInvalidOp", kInvalidOp},
        {"ToDouble of LDBL_MAX", [] { ToDouble(kMax); }, "EOverflow", kOverflow},
    };
}

TEST(Extended, ErrorsHaveTheirClassAndMessage)
{
    for (const ErrorCase& c : ErrorCases()) {
        SCOPED_TRACE(c.name);
        try {
            c.operation();
            ADD_FAILURE() << "no error";
        } catch (const EMathError& error) {
            EXPECT_STREQ(error.ClassName(), c.className);
            EXPECT_EQ(error.Message(), c.message);
        }
    }
}

TEST(Extended, UnderflowAndRoundingRaiseNothing)
{
    struct Case {
        const char* name;
        std::function<Extended()> operation;
        long double expected;
    };
    const std::vector<Case> cases = {
        {"LDBL_MIN squared is zero", [] { return kMin * kMin; }, 0},
        {"negative underflow keeps its sign", [] { return -kMin * kMin; }, -0.0L},
        {"quarter of LDBL_MIN is subnormal", [] { return kMin / 4; }, 0x1p-16384L},
        {"half the smallest subnormal ties to zero", [] { return kTiny / 2; }, 0},
        {"three halves of it tie to two", [] { return kTiny * 1.5L; }, 0x1p-16444L},
        {"subnormal difference", [] { return kMin - std::nextafterl(LDBL_MIN, 0); }, LDBL_TRUE_MIN},
        {"just below the overflow line", [] { return kMax + std::ldexp(1.0L, 16318); }, LDBL_MAX},
        {"one third is rounded", [] { return Extended(1) / 3; }, 0xa.aaaaaaaaaaaaaabp-5L},
        {"tie in a sum goes to even", [] { return Extended(1) + 0x1p-64L; }, 1},
        {"nine fifths", [] { return Extended(9) / 5; }, 1.8L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(SameBits(c.operation().Value(), c.expected));
    }
}

TEST(Extended, ToDoubleOverflowsOnlyPastTheRoundingLine)
{
    // DBL_MAX's last step is 2^971, so halfway to the next binade is
    // DBL_MAX + 2^970: that tie rounds to the even 2^1024, beyond double.
    const long double line = static_cast<long double>(DBL_MAX) + std::ldexp(1.0L, 970);
    const long double lastBelowLine = std::nextafterl(line, 0);

    EXPECT_EQ(ToDouble(DBL_MAX), DBL_MAX);
    EXPECT_EQ(ToDouble(lastBelowLine), DBL_MAX);
    EXPECT_EQ(ToDouble(-lastBelowLine), -DBL_MAX);
    EXPECT_THROW(ToDouble(line), EOverflow);
    EXPECT_THROW(ToDouble(-line), EOverflow);
    EXPECT_THROW(ToDouble(std::nextafterl(line, LDBL_MAX)), EOverflow);

    // Too small for double: zero or subnormal, no error.
    EXPECT_EQ(ToDouble(LDBL_MIN), 0.0);
    EXPECT_EQ(ToDouble(0x1p-1074L), 0x1p-1074);
    EXPECT_EQ(ToDouble(0x1p-1075L), 0.0);  // tie, to the even zero
    EXPECT_EQ(ToDouble(0.1L), 0.1);
}

// Runs operations that succeed and operations that fail.
void RunMixedOperations()
{
    Extended x = Extended(1) / 3;       // inexact
    x = kMin * kMin + x;                // underflow
    EXPECT_THROW(kMax * 2, EOverflow);
    EXPECT_THROW(x / 0, EZeroDivide);
    EXPECT_THROW(Extended(0) / 0, EInvalidOp);
    EXPECT_THROW(ToDouble(kMax), EOverflow);
    EXPECT_NE(ToDouble(x), 0.0);
}

TEST(Extended, CallerEnvironmentIsLeftAsFound)
{
    std::feclearexcept(FE_ALL_EXCEPT);
    RunMixedOperations();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "flags were added";

    // A flag that was set before stays set, and nothing joins it.
    std::feraiseexcept(FE_INEXACT);
    RunMixedOperations();
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), FE_INEXACT);
    std::feclearexcept(FE_ALL_EXCEPT);

    // The rounding mode stays the caller's, while the operations themselves
    // still round to nearest: 2/3 rounds up there, and toward zero it would not.
    const long double twoThirdsNearest = (Extended(2) / 3).Value();
    ASSERT_EQ(std::fesetround(FE_TOWARDZERO), 0);
    RunMixedOperations();
    const long double twoThirdsTowardZero = (Extended(2) / 3).Value();
    const int modeAfter = std::fegetround();
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(modeAfter, FE_TOWARDZERO);
    EXPECT_EQ(twoThirdsTowardZero, twoThirdsNearest);
    std::feclearexcept(FE_ALL_EXCEPT);
}

TEST(Extended, FlagsLeftSetByOthersAreNotTheOperationsOwn)
{
    // Another part of the program (the toolkit, a driver) may leave flags set on
    // either of the processor's two floating-point units: double arithmetic runs
    // on the SSE unit, long double arithmetic on the x87 unit. Whatever was left
    // set, an operation raises only its own error, or none, and leaves the flags
    // as it found them.
    struct Case {
        const char* name;
        std::function<void()> leaveFlagSet;
        int flag;
    };
    const std::vector<Case> cases = {
        {"invalid, by double arithmetic", [] { volatile double zero = 0; volatile double r = zero / zero; (void)r; }, FE_INVALID},
        {"division by zero, by double arithmetic", [] { volatile double zero = 0; volatile double r = 1 / zero; (void)r; }, FE_DIVBYZERO},
        {"overflow, by double arithmetic", [] { volatile double big = DBL_MAX; volatile double r = big * big; (void)r; }, FE_OVERFLOW},
        {"invalid, by long double arithmetic", [] { volatile long double zero = 0; volatile long double r = zero / zero; (void)r; }, FE_INVALID},
        {"all three, by feraiseexcept", [] { std::feraiseexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW); }, FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::feclearexcept(FE_ALL_EXCEPT);
        c.leaveFlagSet();
        const int before = std::fetestexcept(FE_ALL_EXCEPT);
        ASSERT_EQ(before & c.flag, c.flag);

        EXPECT_NO_THROW({
            EXPECT_TRUE(SameBits((Extended(36.6L) * 9 / 5 + 32).Value(), 97.88L));
            EXPECT_EQ(ToDouble(0.5L), 0.5);
            EXPECT_TRUE(SameBits((kMin * kMin).Value(), 0));
        });
        EXPECT_THROW(kMax * 2, EOverflow);
        EXPECT_THROW(Extended(1) / 0, EZeroDivide);
        EXPECT_THROW(Extended(0) / 0, EInvalidOp);
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), before);
    }
    std::feclearexcept(FE_ALL_EXCEPT);
}

} // namespace
