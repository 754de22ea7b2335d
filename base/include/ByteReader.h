#pragma once
// ByteReader: the fields of a block of bytes, read at an offset from its start or
// one after the other. Every read is checked against the block's end: a read past
// it throws an Error (the exception class of the block's format) with the reader's
// overrun message, or with the message that the read itself gives. Integers are
// stored little-endian: 0x434F4442 is stored as 42 44 4F 43.
//
//     ByteReader<ELinkStreamCorrupted> in(stream, "link stream ends within a field");
//     std::uint32_t version = in.U32();         // the first four bytes
//     std::uint16_t entries = in.U16At(0x40);   // two bytes at 0x40

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

// The little-endian integer of size bytes (1 to 8) at data.
constexpr std::uint64_t LittleEndian(const std::uint8_t* data, int size)
{
    std::uint64_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | data[i];
    return value;
}

template <typename Error>
class ByteReader {
public:
    ByteReader(std::span<const std::uint8_t> bytes, const char* overrun) : bytes_(bytes), overrun_(overrun) {}

    std::size_t Size() const { return bytes_.size(); }

    // At an offset from the block's start; the position stays where it is.
    std::span<const std::uint8_t> FieldAt(std::uint64_t offset, std::uint64_t count,
                                          const char* overrun = nullptr) const
    {
        // Written so that no sum can wrap around, however large offset and count.
        if (offset > bytes_.size() || count > bytes_.size() - offset)
            throw Error(std::string(overrun != nullptr ? overrun : overrun_));
        return bytes_.subspan(offset, count);
    }
    std::uint8_t U8At(std::uint64_t offset) const { return FieldAt(offset, 1)[0]; }
    std::uint16_t U16At(std::uint64_t offset) const { return static_cast<std::uint16_t>(Integer(FieldAt(offset, 2))); }
    std::uint32_t U32At(std::uint64_t offset) const { return static_cast<std::uint32_t>(Integer(FieldAt(offset, 4))); }
    std::uint64_t U64At(std::uint64_t offset) const { return Integer(FieldAt(offset, 8)); }

    // One after the other from the position, which each read moves past its field.
    std::size_t Position() const { return position_; }
    std::size_t Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }

    std::span<const std::uint8_t> Take(std::uint64_t count, const char* overrun = nullptr)
    {
        const auto field = FieldAt(position_, count, overrun);
        position_ += field.size();
        return field;
    }
    std::uint8_t U8(const char* overrun = nullptr) { return Take(1, overrun)[0]; }
    std::uint16_t U16(const char* overrun = nullptr) { return static_cast<std::uint16_t>(Integer(Take(2, overrun))); }
    std::uint32_t U32(const char* overrun = nullptr) { return static_cast<std::uint32_t>(Integer(Take(4, overrun))); }
    std::uint64_t U64(const char* overrun = nullptr) { return Integer(Take(8, overrun)); }

private:
    static std::uint64_t Integer(std::span<const std::uint8_t> field)
    {
        return LittleEndian(field.data(), static_cast<int>(field.size()));
    }

    std::span<const std::uint8_t> bytes_;
    const char* overrun_;
    std::size_t position_ = 0;
};
