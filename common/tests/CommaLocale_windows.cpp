// The comma locale on Windows: German, which every Windows knows by this name.

#include <clocale>

bool UseCommaLocale()
{
    return std::setlocale(LC_ALL, "German_Germany.1252") != nullptr;
}
