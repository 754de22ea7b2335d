#pragma once
// Hexadecimal digits turned into bytes many at a time: the inner loop of reading
// a stored picture or link, tens of thousands of digits in lines of 64.
//
// Each function reads the text from next on, short of end: whole blocks of 16
// digits, each turned into 8 bytes written at out (out moves past them), and
// between them the line ends (LF) and blanks of the usual layout. It stops where
// the text is none of these: a block that is not all digits or that end cuts
// short, or any other byte after the last whole block. Whatever is left there
// (a few digits, a CR, a tab, a wrong byte) is the caller's to read.

#include <cstdint>

struct HexLines {
    const char* next = nullptr;      // where reading stopped
    int lineEnds = 0;                // the line ends passed
    const char* lineStart = nullptr; // the byte after the last of them, if any
};

// With the widest vector instructions that this processor has.
HexLines ReadHexLines(const char* next, const char* end, std::uint8_t*& out);

// With 128-bit vector instructions (SSE2) where the build has them; without
// them, no block is read, only line ends and blanks.
HexLines ReadHexLines128(const char* next, const char* end, std::uint8_t*& out);

// With 256-bit vector instructions (AVX2), two blocks at a time; only where
// HasHexLines256() says the processor has them.
bool HasHexLines256();
HexLines ReadHexLines256(const char* next, const char* end, std::uint8_t*& out);
