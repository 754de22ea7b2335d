#include "CText.h"

#include <locale.h>
#include <stdlib.h>

namespace {

// The "C" locale, made once. In it strtold_l reads '.' as the decimal point,
// whatever locale the program has chosen with setlocale.
locale_t CLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

} // namespace

long double ReadCText(const char* text)
{
    return strtold_l(text, nullptr, CLocale());
}
