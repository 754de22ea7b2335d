#include "ByteReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

class EFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using Reader = ByteReader<EFormatError>;

const std::vector<std::uint8_t> kBlock = {0x42, 0x44, 0x4F, 0x43, 0x01, 0x00, 0x00, 0x4E,
                                          0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80};

TEST(ByteReader, ReadsLittleEndianFieldsAtOffsetsAndInOrder)
{
    const Reader at(kBlock, "cut short");
    EXPECT_EQ(at.U32At(0), 0x434F4442u); // "BDOC"
    EXPECT_EQ(at.U16At(6), 0x4E00u);
    EXPECT_EQ(at.U8At(4), 1u);
    EXPECT_EQ(at.U64At(8), 0x8000000000000000u);

    Reader in(kBlock, "cut short");
    EXPECT_EQ(in.U32(), 0x434F4442u);
    EXPECT_EQ(in.U16(), 1u);
    EXPECT_EQ(in.U8(), 0u);
    EXPECT_EQ(in.U8(), 0x4Eu);
    EXPECT_EQ(in.Position(), 8u);
    EXPECT_EQ(in.Remaining(), 8u);
    EXPECT_EQ(in.U64(), 0x8000000000000000u);
    EXPECT_TRUE(in.AtEnd());
}

struct FieldCase {
    const char* name;
    std::uint64_t offset;
    std::uint64_t count;
    bool there;
};

void PrintTo(const FieldCase& field, std::ostream* out) { *out << field.name; }

class ByteReaderField : public testing::TestWithParam<FieldCase> {};

TEST_P(ByteReaderField, IsReadOnlyWhenAllItsBytesAreThere)
{
    const FieldCase& field = GetParam();
    const Reader at(kBlock, "block cut short");
    if (field.there) {
        const auto bytes = at.FieldAt(field.offset, field.count);
        EXPECT_EQ(bytes.data(), kBlock.data() + field.offset);
        EXPECT_EQ(bytes.size(), field.count);
    } else {
        try {
            at.FieldAt(field.offset, field.count);
            FAIL() << "no exception";
        } catch (const EFormatError& error) {
            EXPECT_STREQ(error.what(), "block cut short");
        }
    }
}

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

INSTANTIATE_TEST_SUITE_P(
    Bounds, ByteReaderField,
    testing::Values(FieldCase{"Whole", 0, 16, true}, FieldCase{"EmptyAtTheEnd", 16, 0, true},
                    FieldCase{"LastByte", 15, 1, true}, FieldCase{"OneByteOver", 15, 2, false},
                    FieldCase{"EmptyPastTheEnd", 17, 0, false},
                    // Sums that would wrap around to a small number.
                    FieldCase{"CountWrapsAround", 1, kMost, false},
                    FieldCase{"OffsetWrapsAround", kMost, 2, false}),
    [](const testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

TEST(ByteReader, AReadPastTheEndSaysWhatItReadAndMovesNothing)
{
    Reader in(kBlock, "block cut short");
    in.Take(14);
    try {
        in.U32("length runs over");
        FAIL() << "no exception";
    } catch (const EFormatError& error) {
        EXPECT_STREQ(error.what(), "length runs over");
    }
    EXPECT_EQ(in.Position(), 14u);
    EXPECT_THROW(in.U64(), EFormatError);
    EXPECT_EQ(in.U16(), 0x8000u);
}

} // namespace
