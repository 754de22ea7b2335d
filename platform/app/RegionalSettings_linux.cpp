// The user's decimal symbol on Linux: that of the locale named by LC_ALL,
// LC_NUMERIC or LANG.

#include "UserDecimalSymbol.h"

#include <QLocale>

#include <cstdlib>

namespace {

// The name of the locale that governs numbers, such as "el_GR.UTF-8": the first
// of LC_ALL, LC_NUMERIC and LANG that is set and not empty.
QString NumericLocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0')
            return QString::fromLocal8Bit(value);
    }
    return QString();
}

} // namespace

char16_t UserDecimalSymbol()
{
    // The toolkit carries the regional data of every locale itself, so this works
    // whether or not the C library has the locale installed. An unknown name gives
    // the neutral locale, whose separator is '.'.
    const QString name = NumericLocaleName();
    const QString symbol = name.isEmpty() ? QString() : QLocale(name).decimalPoint();
    return symbol.isEmpty() ? 0 : symbol[0].unicode();
}
