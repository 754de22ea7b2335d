#pragma once
// Blocks of bytes, the one type of every layer for binary data (a form's stored
// picture or link, a compound file, a stream), and the little-endian integers
// stored in them: 0x434F4442 is stored as 42 44 4F 43, which reads "BDOC".
// Blocks are read with ByteReader; stored names and paths are UTF-16 (Utf8.h).

#include "ByteReader.h"
#include "Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Appends little-endian fields to a block.
class ByteWriter {
public:
    explicit ByteWriter(Bytes& out) : out_(out) {}

    void U8(std::uint8_t value) { out_.push_back(value); }
    void U16(std::uint16_t value) { Put(value, 2); }
    void U32(std::uint32_t value) { Put(value, 4); }
    void U64(std::uint64_t value) { Put(value, 8); }
    void Append(const Bytes& bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    void Append(const std::string& text) { out_.insert(out_.end(), text.begin(), text.end()); }
    void Zeros(std::size_t count) { out_.insert(out_.end(), count, 0); }
    std::size_t Size() const { return out_.size(); }

private:
    void Put(std::uint64_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    }

    Bytes& out_;
};
