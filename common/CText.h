#pragma once
// The C library's reader of C text, "[-]digits[.digits][e[-]N]", with '.' as the
// decimal point whatever locale the program has chosen: one file per platform,
// CText_linux.cpp and CText_windows.cpp.
long double ReadCText(const char* text);
