#pragma once
// A Windows program gets its command as one line of text, which it splits into
// arguments itself, by the rules of the C runtime's start-up code:
//
//   - arguments are separated by spaces and tabs outside double quotes;
//   - a double quote preceded by 2n backslashes gives n backslashes and opens or
//     closes a quoted part; preceded by 2n + 1, n backslashes and a quote;
//   - backslashes not followed by a double quote are themselves.
//
// QuotedArgument writes one argument so that it reads back as it is, whatever
// it holds: "C:\My Music\a \"b\".mid" for C:\My Music\a "b".mid.

#include <string>

std::wstring QuotedArgument(const std::wstring& argument);
