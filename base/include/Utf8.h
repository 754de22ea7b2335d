#pragma once
// UTF-8 text: the encoding of one character, and conversions from and to the
// UTF-16 code units of stored names and paths.

#include <string>

// Appends the UTF-8 encoding of a character (U+0000 to U+10FFFF).
void AppendUtf8(std::string& text, char32_t character);

// UTF-16 code units to UTF-8 and back; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text);
std::u16string Utf8ToUtf16(const std::string& text);
