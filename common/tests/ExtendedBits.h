#pragma once
// An Extended as it lies in memory: the 64-bit significand, whose top bit is the
// integer bit, then 16 bits of sign and biased exponent (1 is 0x3fff, then
// 0x8000000000000000). The number tests and the table's generator read and make
// values bit by bit through these two.

#include <cfloat>
#include <cstdint>
#include <cstring>

static_assert(LDBL_MANT_DIG == 64, "long double must be the x87 extended format");

struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
};

inline ExtendedBits BitsOf(long double x)
{
    ExtendedBits bits;
    std::memcpy(&bits.significand, &x, 8);
    std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&x) + 8, 2);
    return bits;
}

inline long double FromBits(ExtendedBits bits)
{
    unsigned char bytes[sizeof(long double)] = {};
    std::memcpy(bytes, &bits.significand, 8);
    std::memcpy(bytes + 8, &bits.signAndExponent, 2);
    long double x;
    std::memcpy(&x, bytes, sizeof x);
    return x;
}
