#include "Extended.h"

#include "Exceptions.h"
#include "FloatEnvironment.h"

#include <cfenv>

namespace {

// Runs one operation in a clean environment (rounding to nearest, no flags set,
// traps off), reads the flags it raised, gives the caller's environment back, and
// only then raises the matching error.
//
// The compiler knows nothing of the flags, so it might move the arithmetic across
// the calls that read them. Each operation therefore starts by reading its first
// operand from a volatile variable, and its result goes into a volatile variable:
// both accesses stay in place between the calls, and the arithmetic with them.
template <typename Number, typename Operation>
Number Checked(Operation operation)
{
    volatile Number result;
    int raised;
    {
        const CleanFloatEnvironment clean;
        result = operation();
        raised = clean.Raised(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    }

    if (raised & FE_INVALID)
        throw EInvalidOp();
    if (raised & FE_DIVBYZERO)
        throw EZeroDivide();
    if (raised & FE_OVERFLOW)
        throw EOverflow();
    return result;
}

} // namespace

Extended operator+(Extended a, Extended b)
{
    return Checked<long double>([=] { volatile long double x = a.value_; return x + b.value_; });
}

Extended operator-(Extended a, Extended b)
{
    return Checked<long double>([=] { volatile long double x = a.value_; return x - b.value_; });
}

Extended operator*(Extended a, Extended b)
{
    return Checked<long double>([=] { volatile long double x = a.value_; return x * b.value_; });
}

Extended operator/(Extended a, Extended b)
{
    return Checked<long double>([=] { volatile long double x = a.value_; return x / b.value_; });
}

double ToDouble(Extended value)
{
    return Checked<double>([=] { volatile long double x = value.Value(); return static_cast<double>(x); });
}
