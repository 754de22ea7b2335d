#include "Trigonometry.h"

#include "FloatEnvironment.h"

#include <cmath>

namespace {

// From this magnitude on, Cos and Sin give 0.
constexpr long double kLargestPeriodic = 0x1p63L;

// Runs a function of the C library rounding to nearest and leaves the caller's
// floating-point environment (rounding mode and flags) as it found it.
template <typename Function>
long double RoundingToNearest(Function function)
{
    const CleanFloatEnvironment clean;
    return function();
}

} // namespace

Extended Cos(Extended x)
{
    if (std::fabs(x.Value()) >= kLargestPeriodic)
        return 0.0L;
    return RoundingToNearest([=] { return std::cos(x.Value()); });
}

Extended Sin(Extended x)
{
    if (std::fabs(x.Value()) >= kLargestPeriodic)
        return 0.0L;
    return RoundingToNearest([=] { return std::sin(x.Value()); });
}

Extended ArcTan(Extended x)
{
    return RoundingToNearest([=] { return std::atan(x.Value()); });
}
