// On Linux the user's regional settings are the locale the environment names;
// LC_ALL comes before every other variable.

#include "WidgetTestSupport.h"

#include <QByteArray>

void ChooseUsersLocale(const char* locale)
{
    qputenv("LC_ALL", locale);
}
