#pragma once
// CleanFloatEnvironment: while an object of this class lives, floating-point
// arithmetic rounds to nearest with every trap off and starts from clear flags;
// its end gives the caller's environment back, rounding mode, traps and flags.
//
// The processor has two floating-point units, x87 and SSE, each with its own
// flags, and the C library's functions of <cfenv> handle both. Not every C
// library does all of it on both: mingw-w64's feholdexcept does not clear the SSE
// flags, its fesetenv does not restore them, and its fesetexceptflag overwrites
// the SSE unit's trap masks. So the flags are cleared with feclearexcept, and the
// caller's are raised again with feraiseexcept at the end (with the caller's
// traps back, which cannot fire on a flag that was set while they were on).

#include <cfenv>

class CleanFloatEnvironment {
public:
    CleanFloatEnvironment() : callerFlags_(std::fetestexcept(FE_ALL_EXCEPT))
    {
        std::feholdexcept(&caller_);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::fesetround(FE_TONEAREST);
    }
    ~CleanFloatEnvironment()
    {
        std::fesetenv(&caller_);
        std::feclearexcept(FE_ALL_EXCEPT);
        std::feraiseexcept(callerFlags_);
    }
    CleanFloatEnvironment(const CleanFloatEnvironment&) = delete;
    CleanFloatEnvironment& operator=(const CleanFloatEnvironment&) = delete;

    // Which of the given flags the arithmetic has raised since the start.
    int Raised(int flags) const { return std::fetestexcept(flags); }

private:
    const int callerFlags_;
    std::fenv_t caller_;
};
