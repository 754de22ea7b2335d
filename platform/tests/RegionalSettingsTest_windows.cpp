// On Windows the decimal separator follows the decimal symbol of the user's
// Region settings. The test changes that symbol as the Region settings do
// (SetLocaleInfoW) and gives the user's own back at the end.

#include "RegionalSettings.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

TEST(RegionalSettings, TheDecimalSeparatorFollowsTheUsersRegionSettings)
{
    wchar_t own[4] = {};
    ASSERT_NE(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, own, 4), 0);

    struct Case {
        const wchar_t* symbol;
        char separator;
    };
    const Case cases[] = {
        {L",", ','},
        {L".", '.'},
        {L",,", ','},       // the first character counts
        {L"\u066b", '.'},   // ARABIC DECIMAL SEPARATOR: no ASCII character
        {L" ", '.'},        // a blank would make numbers unreadable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "symbol U+" << std::hex << int(c.symbol[0]));
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, c.symbol));
        ReadRegionalSettings();
        EXPECT_EQ(DecimalSeparator(), c.separator);
    }
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, own);
}

} // namespace
