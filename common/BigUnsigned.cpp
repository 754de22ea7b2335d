#include "BigUnsigned.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace {

constexpr int kLimbBits = 32;

} // namespace

BigUnsigned::BigUnsigned(std::uint64_t value)
{
    for (; value != 0; value >>= kLimbBits)
        limbs_.push_back(std::uint32_t(value));
}

BigUnsigned BigUnsigned::PowerOfFive(long n)
{
    // 5^13 is the largest power of five that fits in one limb.
    constexpr std::uint32_t kFiveToThe13 = 1220703125;
    BigUnsigned result(1);
    for (; n >= 13; n -= 13)
        result.MultiplyAdd(kFiveToThe13, 0);
    for (; n > 0; --n)
        result.MultiplyAdd(5, 0);
    return result;
}

long BigUnsigned::BitLength() const
{
    if (limbs_.empty())
        return 0;
    long length = long(limbs_.size() - 1) * kLimbBits;
    for (std::uint32_t top = limbs_.back(); top != 0; top >>= 1)
        ++length;
    return length;
}

bool BigUnsigned::Bit(long index) const
{
    const std::size_t limb = std::size_t(index / kLimbBits);
    if (index < 0 || limb >= limbs_.size())
        return false;
    return (limbs_[limb] >> (index % kLimbBits)) & 1;
}

bool BigUnsigned::AnyBitBelow(long index) const
{
    if (index <= 0)
        return false;
    const std::size_t wholeLimbs = std::size_t(index / kLimbBits);
    for (std::size_t i = 0; i < wholeLimbs && i < limbs_.size(); ++i) {
        if (limbs_[i] != 0)
            return true;
    }
    const int partBits = int(index % kLimbBits);
    if (partBits == 0 || wholeLimbs >= limbs_.size())
        return false;
    return (limbs_[wholeLimbs] & ((std::uint32_t(1) << partBits) - 1)) != 0;
}

std::uint64_t BigUnsigned::Bits(long index, int count) const
{
    std::uint64_t result = 0;
    for (int i = count - 1; i >= 0; --i)
        result = (result << 1) | (Bit(index + i) ? 1 : 0);
    return result;
}

void BigUnsigned::MultiplyAdd(std::uint32_t factor, std::uint32_t addend)
{
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        const std::uint64_t product = std::uint64_t(limb) * factor + carry;
        limb = std::uint32_t(product);
        carry = product >> kLimbBits;
    }
    if (carry != 0)
        limbs_.push_back(std::uint32_t(carry));
    Trim();  // a factor of 0 leaves zero limbs
}

void BigUnsigned::Multiply(const BigUnsigned& factor)
{
    if (IsZero() || factor.IsZero()) {
        limbs_.clear();
        return;
    }
    std::vector<std::uint32_t> product(limbs_.size() + factor.limbs_.size(), 0);
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        std::uint64_t carry = 0;
        for (std::size_t j = 0; j < factor.limbs_.size(); ++j) {
            const std::uint64_t sum = std::uint64_t(limbs_[i]) * factor.limbs_[j] + product[i + j] + carry;
            product[i + j] = std::uint32_t(sum);
            carry = sum >> kLimbBits;
        }
        product[i + factor.limbs_.size()] = std::uint32_t(carry);
    }
    limbs_ = std::move(product);
    Trim();
}

void BigUnsigned::ShiftLeft(long bits)
{
    if (IsZero() || bits <= 0)
        return;
    const std::size_t wholeLimbs = std::size_t(bits / kLimbBits);
    const int partBits = int(bits % kLimbBits);
    if (partBits != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (kLimbBits - partBits);
            limb = (limb << partBits) | carry;
            carry = next;
        }
        if (carry != 0)
            limbs_.push_back(carry);
    }
    limbs_.insert(limbs_.begin(), wholeLimbs, 0);
}

void BigUnsigned::ShiftRightByOne()
{
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint32_t fromAbove = i + 1 < limbs_.size() ? limbs_[i + 1] << (kLimbBits - 1) : 0;
        limbs_[i] = (limbs_[i] >> 1) | fromAbove;
    }
    Trim();
}

void BigUnsigned::Subtract(const BigUnsigned& other)
{
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        const std::uint64_t subtrahend = std::uint64_t(i < other.limbs_.size() ? other.limbs_[i] : 0) + borrow;
        borrow = limbs_[i] < subtrahend ? 1 : 0;
        limbs_[i] = std::uint32_t(limbs_[i] - subtrahend);  // modulo 2^32
    }
    Trim();
}

BigUnsigned BigUnsigned::ShiftedRight(long bits) const
{
    BigUnsigned result;
    const std::size_t wholeLimbs = std::size_t(bits / kLimbBits);
    if (wholeLimbs >= limbs_.size())
        return result;
    result.limbs_.assign(limbs_.begin() + std::ptrdiff_t(wholeLimbs), limbs_.end());
    for (int i = 0; i < bits % kLimbBits; ++i)
        result.ShiftRightByOne();
    return result;
}

void BigUnsigned::SetBit(long index)
{
    const std::size_t limb = std::size_t(index / kLimbBits);
    if (limbs_.size() <= limb)
        limbs_.resize(limb + 1, 0);
    limbs_[limb] |= std::uint32_t(1) << (index % kLimbBits);
}

void BigUnsigned::Trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

int Compare(const BigUnsigned& a, const BigUnsigned& b)
{
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

// The quotient of dividend / divisor, bit by bit; dividend becomes the remainder.
// Each quotient bit costs a pass over the numbers: for short ones only.
BigUnsigned DivideInPlace(BigUnsigned& dividend, const BigUnsigned& divisor)
{
    // Long division in base 2: the divisor, shifted to each quotient bit in
    // turn from the highest, is taken away wherever it fits. The quotient is
    // below 2^(dividend bits - divisor bits + 1), as dividend < 2^(its bits)
    // and divisor ≥ 2^(its bits - 1).
    BigUnsigned quotient;
    const long topBit = dividend.BitLength() - divisor.BitLength();
    if (topBit < 0)
        return quotient;
    BigUnsigned shifted = divisor;
    shifted.ShiftLeft(topBit);
    for (long bit = topBit; bit >= 0; --bit) {
        if (Compare(dividend, shifted) >= 0) {
            dividend.Subtract(shifted);
            quotient.SetBit(bit);
        }
        shifted.ShiftRightByOne();
    }
    return quotient;
}

BigUnsigned Divide(const BigUnsigned& dividend, const BigUnsigned& divisor, bool& remainderLeft)
{
    // The quotient of the two numbers' top bits, the divisor's top 128 and as
    // many of the dividend, found bit by bit, is the quotient q or q + 1. Cut
    // by c bits, D = D'·2^c + d and V = V'·2^c + v with d, v < 2^c, so
    //     D'/(V' + 1) < D/V < (D' + 1)/V'.
    // Above: D/V is below floor(D'/V') + 1, as D' + 1 ≤ (floor(D'/V') + 1)·V'.
    // Below: D'/V' - D'/(V' + 1) = (D'/V')/(V' + 1) is less than 1, since the
    // quotient is below 2^100 and V' ≥ 2^127.
    const long cut = std::max(0L, divisor.BitLength() - 128);
    BigUnsigned topOfDividend = dividend.ShiftedRight(cut);
    BigUnsigned quotient = DivideInPlace(topOfDividend, divisor.ShiftedRight(cut));

    // One multiplication tells which, and whether anything is left.
    BigUnsigned product = divisor;
    product.Multiply(quotient);
    if (Compare(product, dividend) > 0) {
        quotient.Subtract(BigUnsigned(1));
        product.Subtract(divisor);
    }
    remainderLeft = Compare(product, dividend) != 0;
    return quotient;
}
