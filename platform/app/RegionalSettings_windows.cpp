// The user's decimal symbol on Windows: the "decimal symbol" of the Region
// settings (LOCALE_SDECIMAL of the user's locale, which Windows keeps in
// HKEY_CURRENT_USER\Control Panel\International, value sDecimal). Windows reads
// it afresh on each call, so a change of settings is seen at once.

#include "UserDecimalSymbol.h"

#include <windows.h>

char16_t UserDecimalSymbol()
{
    wchar_t symbol[4] = {};  // Windows allows at most three characters
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol, 4) == 0)
        return 0;
    return char16_t(symbol[0]);
}
