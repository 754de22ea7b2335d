#pragma once
// Extended: the 80-bit extended-precision number of the programs (64-bit
// significand with an explicit leading bit, 15-bit exponent; about 19 significant
// decimal digits, largest value about 1.19E4932).
//
// Each operation rounds to nearest, ties to even, exactly as written, and checks
// itself: an invalid operation, a division by zero or an overflow raises
// EInvalidOp, EZeroDivide or EOverflow. Underflow and inexact results raise
// nothing. So a program writes plain arithmetic,
//
//     Extended F = C * 9 / 5 + 32;
//
// and every one of the three operations is rounded and checked on its own.
// The caller's floating-point environment (rounding mode, flags) is left as found.

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384,
              "Extended needs long double to be the x87 80-bit format "
              "(x86-64 with GCC or Clang)");

class Extended {
public:
    constexpr Extended() = default;
    // Implicit, so that constants such as 9 or 9.81L can stand in formulas.
    constexpr Extended(long double value) : value_(value) {}

    constexpr long double Value() const { return value_; }

    friend Extended operator+(Extended a, Extended b);
    friend Extended operator-(Extended a, Extended b);
    friend Extended operator*(Extended a, Extended b);
    friend Extended operator/(Extended a, Extended b);
    friend constexpr Extended operator-(Extended a) { return Extended(-a.value_); }

    // Compares values, not bit patterns: minus zero equals zero.
    friend constexpr bool operator==(Extended a, Extended b) { return a.value_ == b.value_; }

private:
    long double value_ = 0;
};

// Rounds to double, as storing into a double variable does. Raises EOverflow when
// the rounded value lies beyond the largest finite double; a value that rounds
// down to the largest double is no overflow.
double ToDouble(Extended value);
