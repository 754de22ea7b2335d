// The temperature program's formula F = C * 9 / 5 + 32 end to end: the text a
// user types, three separately rounded Extended operations, the text shown.

#include "Extended.h"
#include "FloatText.h"

#include "Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string CelsiusToFahrenheit(const std::string& typed, char separator)
{
    const Extended celsius = ParseFloatText(typed, separator);
    const Extended fahrenheit = celsius * 9 / 5 + 32;
    return FormatFloatText(fahrenheit, separator);
}

std::string WithPoint(std::string text)
{
    for (char& c : text) {
        if (c == ',')
            c = '.';
    }
    return text;
}

TEST(CelsiusFormula, TypedAndShown)
{
    struct Case {
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {"0", "32"},
        {"100", "212"},
        {"-40", "-40"},
        {"37", "98,6"},
        {"36,6", "97,88"},
        {"-273,15", "-459,67"},
        {" 12 ", "53,6"},
        {"1e10", "18000000032"},
        {"0,00001", "32,000018"},
        {"1E15", "1,80000000000003E15"},
        {"1e20", "1,8E20"},
        {"1e4931", "1,8E4931"},
        {"1,3219E4931", "2,37942E4931"},
        {",", "32"},
        {"1e", "33,8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(CelsiusToFahrenheit(c.typed, ','), c.shown);
        EXPECT_EQ(CelsiusToFahrenheit(WithPoint(c.typed), '.'), WithPoint(c.shown));
    }
}

TEST(CelsiusFormula, Errors)
{
    // 1.322E4931 * 9 is beyond LDBL_MAX (about 1.18973E4932); the multiplication,
    // the first of the three operations, raises the error.
    for (char separator : {',', '.'}) {
        const std::string typed = separator == ',' ? "1,3220E4931" : "1.3220E4931";
        try {
            CelsiusToFahrenheit(typed, separator);
            ADD_FAILURE() << "no error for " << typed;
        } catch (const EOverflow& error) {
            EXPECT_EQ(error.Message(), "Floating point overflow");
        }
        EXPECT_THROW(ParseFloatText(typed, separator) * 9, EOverflow);
        EXPECT_NO_THROW(ParseFloatText(typed, separator) / 5 + 32);

        try {
            CelsiusToFahrenheit("abc", separator);
            ADD_FAILURE() << "no error for abc";
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.Message(), "'abc' is not a valid floating point value");
        }
    }
}

} // namespace
