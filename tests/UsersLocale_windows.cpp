// On Windows the user's regional settings are the Region settings: the decimal
// symbol is set to the one Windows knows for the locale (its own, not what a
// user changed), as the Region settings do when the user picks a region
// ("el_GR.UTF-8" is Windows's "el-GR").

#include "WidgetTestSupport.h"

#include <QString>

#include <windows.h>

void ChooseUsersLocale(const char* locale)
{
    const std::wstring name = QString::fromUtf8(locale).section('.', 0, 0).replace('_', '-').toStdWString();
    wchar_t symbol[8] = L".";
    GetLocaleInfoEx(name.c_str(), LOCALE_SDECIMAL | LOCALE_NOUSEROVERRIDE, symbol, 8);
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, symbol);
}
