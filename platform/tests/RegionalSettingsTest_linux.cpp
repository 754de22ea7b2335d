// On Linux the decimal separator follows the locale that the environment names
// for numbers (LC_ALL, then LC_NUMERIC, then LANG), read again when the desktop
// announces a change of locale.

#include "RegionalSettings.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <utility>

namespace {

// Sets the three variables that name the user's locale, then announces the
// change as the desktop does.
void UseEnvironment(const char* lcAll, const char* lcNumeric, const char* lang)
{
    const std::pair<const char*, const char*> variables[] = {{"LC_ALL", lcAll}, {"LC_NUMERIC", lcNumeric}, {"LANG", lang}};
    for (const auto& [name, value] : variables) {
        if (value == nullptr)
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
}

TEST(RegionalSettings, TheDecimalSeparatorFollowsTheUsersLocale)
{
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        char separator;
    };
    const Case cases[] = {
        {nullptr, nullptr, "el_GR.UTF-8", ','},
        {nullptr, "el_GR.UTF-8", "en_US.UTF-8", ','},
        {"en_US.UTF-8", "el_GR.UTF-8", "el_GR.UTF-8", '.'},
        {"", "de_DE.UTF-8", "en_US.UTF-8", ','},   // an empty variable counts as unset
        {nullptr, nullptr, "el_GR", ','},
        {nullptr, nullptr, "C", '.'},
        {nullptr, nullptr, "POSIX", '.'},
        {nullptr, nullptr, "xx_NOWHERE.UTF-8", '.'},
        {nullptr, nullptr, nullptr, '.'},
    };
    for (const Case& c : cases) {
        UseEnvironment(c.lcAll, c.lcNumeric, c.lang);
        EXPECT_EQ(DecimalSeparator(), c.separator)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcNumeric ? c.lcNumeric : "-") << " " << (c.lang ? c.lang : "-");
    }
}

} // namespace
