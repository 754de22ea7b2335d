#pragma once
// BigUnsigned: a whole number of any size, with just the operations that exact
// conversions between decimal text and binary floating point need. It is written
// for clarity: schoolbook arithmetic on 32-bit digits ("limbs"), whose products
// and sums fit in 64 bits.
//
// The limbs are kept least significant first, without leading zero limbs, so
// zero has no limbs at all. Example: 2^32 + 5 is {5, 1}.

#include <cstdint>
#include <vector>

class BigUnsigned {
public:
    BigUnsigned() = default;
    explicit BigUnsigned(std::uint64_t value);

    // 5^n
    static BigUnsigned PowerOfFive(long n);

    bool IsZero() const { return limbs_.empty(); }
    // The number of bits up to the highest one: 0 for zero, 1 for one, 4 for 10.
    long BitLength() const;
    bool Bit(long index) const;
    // Whether any of the bits below the given index is one.
    bool AnyBitBelow(long index) const;
    // The count bits from index on (count at most 64), as a number: for 0b110100,
    // Bits(2, 3) is 0b101. Bits beyond the highest one are zeros.
    std::uint64_t Bits(long index, int count) const;

    // this = this × factor + addend
    void MultiplyAdd(std::uint32_t factor, std::uint32_t addend);
    void Multiply(const BigUnsigned& factor);
    void ShiftLeft(long bits);
    // this = this - other; other must not be larger.
    void Subtract(const BigUnsigned& other);

    // -1, 0 or 1 as a is smaller than, equal to or larger than b.
    friend int Compare(const BigUnsigned& a, const BigUnsigned& b);

    // The whole quotient of dividend / divisor, and whether a remainder is left.
    // Made for quotients far shorter than the divisor: the quotient must be below
    // 2^100. divisor must not be zero.
    friend BigUnsigned Divide(const BigUnsigned& dividend, const BigUnsigned& divisor, bool& remainderLeft);

private:
    BigUnsigned ShiftedRight(long bits) const;
    void SetBit(long index);
    void ShiftRightByOne();
    void Trim();

    friend BigUnsigned DivideInPlace(BigUnsigned& dividend, const BigUnsigned& divisor);

    std::vector<std::uint32_t> limbs_;
};
