#include "RegionalSettings.h"

#include "UserDecimalSymbol.h"

namespace {

char decimalSeparator = '.';

} // namespace

char DecimalSeparator()
{
    return decimalSeparator;
}

void ReadRegionalSettings()
{
    // The conversions take one ASCII character; anything else, or nothing, is '.'.
    const char16_t symbol = UserDecimalSymbol();
    const bool readable = symbol > 0x20 && symbol < 0x7F;
    decimalSeparator = readable ? static_cast<char>(symbol) : '.';
}
