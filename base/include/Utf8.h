#pragma once
// UTF-8 text: the encoding of one character, the check of one, and conversions
// from and to the UTF-16 code units of stored names and paths.

#include <cstddef>
#include <string>
#include <string_view>

// Appends the UTF-8 encoding of a character (U+0000 to U+10FFFF).
void AppendUtf8(std::string& text, char32_t character);

// UTF-16 code units to UTF-8 and back; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(const std::u16string& text);
std::u16string Utf8ToUtf16(const std::string& text);

// The length of the well-formed UTF-8 character that starts at text[at], or 0
// when the bytes there are no such character. Well-formed means: the shortest
// encoding, no surrogate (U+D800 to U+DFFF), nothing above U+10FFFF.
std::size_t Utf8CharacterLength(std::string_view text, std::size_t at);
