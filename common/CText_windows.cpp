#include "CText.h"

#include <cstdlib>

// A Windows program's C locale stays "C" unless it calls setlocale, which
// neither the programs nor the toolkit do there.
long double ReadCText(const char* text)
{
    return std::strtold(text, nullptr);
}
