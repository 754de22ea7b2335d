#pragma once
// Where the user's regional settings are kept differs by platform; this one
// function reads them. It is defined once per platform, in
// RegionalSettings_linux.cpp and RegionalSettings_windows.cpp.

// The first character of the user's decimal symbol (as one UTF-16 unit), or 0
// when it cannot be read.
char16_t UserDecimalSymbol();
