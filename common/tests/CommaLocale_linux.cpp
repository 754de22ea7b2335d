// The comma locale on Linux: de_DE from the system, or the one the build makes
// in the build tree when the system has the locale sources.

#include <clocale>
#include <cstdlib>

bool UseCommaLocale()
{
    if (std::setlocale(LC_ALL, "de_DE.UTF-8"))
        return true;
    setenv("LOCPATH", COMMON_TEST_LOCALE_DIR, 1);
    const bool made = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    unsetenv("LOCPATH");
    return made;
}
