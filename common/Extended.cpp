#include "Extended.h"

#include "Exceptions.h"

#include <cfenv>

namespace {

// Runs one operation rounding to nearest, with the exception flags cleared and
// traps off, reads the flags it raised, restores the caller's environment, and
// only then raises the matching error.
//
// feholdexcept saves the environment and turns the traps off, and it should
// clear the flags too; but not every C library clears all of them (mingw-w64's
// leaves the SSE unit's flags as they were). A flag left set by someone else
// would then look like the operation's own, so the flags are cleared here
// explicitly, on both units, before the operation runs.
//
// The compiler knows nothing of the flags, so it might move the arithmetic across
// the calls that read them. Each operation therefore starts by reading its first
// operand from a volatile variable, and its result goes into a volatile variable:
// both accesses stay in place between the calls, and the arithmetic with them.
template <typename Number, typename Operation>
Number Checked(Operation operation)
{
    std::fenv_t caller;
    std::feholdexcept(&caller);
    std::feclearexcept(FE_ALL_EXCEPT);
    std::fesetround(FE_TONEAREST);
    volatile Number result = operation();
    const int raised = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
    std::fesetenv(&caller);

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
