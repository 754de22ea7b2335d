#pragma once
// The user's regional settings, as far as the programs use them: the decimal
// separator of number texts.
//
// It is the first character of the regional decimal symbol (on Linux from
// LC_ALL, LC_NUMERIC or LANG, in that order: "el_GR.UTF-8" gives ','; on Windows
// the decimal symbol of the user's Region settings), or '.' when that cannot be
// read or is no ASCII character. The application object reads
// it at start-up and again whenever the toolkit announces a change of locale.

// The current decimal separator.
char DecimalSeparator();

// Reads the decimal separator from the system's regional settings again.
void ReadRegionalSettings();
