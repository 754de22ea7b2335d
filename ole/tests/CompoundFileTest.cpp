// Compound files: what the writer makes, the reader reads back, and a reader that
// meets a damaged file stops with one of its two errors instead of hanging,
// crashing or allocating what the file merely claims.

#include "CompoundFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const Guid linkClass = Guid::FromText("{00000300-0000-0000-C000-000000000046}");

Bytes Pattern(std::size_t size, std::uint8_t seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed + i * 7 + i / 251);
    return bytes;
}

std::uint32_t U32At(const Bytes& file, std::size_t offset)
{
    return static_cast<std::uint32_t>(LittleEndian(&file.at(offset), 4));
}

void PutU32(Bytes& file, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file.at(offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
}

std::size_t SectorOffset(std::uint32_t sector) { return (std::size_t{sector} + 1) * 512; }

TEST(CompoundFileGuid, TextFormRoundTripsWithTheFirstGroupsLittleEndian)
{
    EXPECT_EQ(linkClass.bytes[0], 0x00);
    EXPECT_EQ(linkClass.bytes[1], 0x03);
    EXPECT_EQ(linkClass.bytes[8], 0xC0);
    EXPECT_EQ(linkClass.bytes[15], 0x46);
    EXPECT_EQ(linkClass.ToText(), "{00000300-0000-0000-C000-000000000046}");
    EXPECT_THROW(Guid::FromText("00000300-0000-0000-C000-000000000046"), std::invalid_argument);
    EXPECT_THROW(Guid::FromText("{0000030G-0000-0000-C000-000000000046}"), std::invalid_argument);
}

// Stream sets around the mini stream cutoff and the directory's sector boundary.
struct StreamSet {
    const char* name;
    std::vector<std::size_t> sizes;
    std::size_t fileSize;
};

// Names the set in test listings and failure messages instead of dumping its bytes.
void PrintTo(const StreamSet& set, std::ostream* out)
{
    *out << set.name;
}

class CompoundFileRoundTrip : public ::testing::TestWithParam<StreamSet> {};

TEST_P(CompoundFileRoundTrip, ReadsBackEveryStreamInNameOrderFromTheSmallestFile)
{
    std::vector<StreamToWrite> streams;
    for (std::size_t i = 0; i < GetParam().sizes.size(); ++i) {
        // Names of varied lengths, written out of order.
        std::u16string name = u"s";
        name += static_cast<char16_t>(u'z' - i);
        name.append(i % 3, u'x');
        streams.push_back({name, Pattern(GetParam().sizes[i], static_cast<std::uint8_t>(i))});
    }
    const Bytes file = WriteCompoundFile(linkClass, streams);
    EXPECT_EQ(file.size(), GetParam().fileSize);

    const CompoundFileReader reader(file);
    EXPECT_EQ(reader.Root().clsid, linkClass);
    EXPECT_EQ(reader.Root().name, u"Root Entry");
    const auto children = reader.Children(reader.Root());
    ASSERT_EQ(children.size(), streams.size());
    for (std::size_t i = 1; i < children.size(); ++i)
        EXPECT_LT(CompareEntryNames(children[i - 1]->name, children[i]->name), 0);
    for (const StreamToWrite& stream : streams) {
        const DirectoryEntry* entry = reader.Find(reader.Root(), stream.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(reader.ReadStream(*entry), stream.data);
    }

    // No free sector inside the file: every FAT entry up to its end is in use.
    const std::uint32_t sectors = static_cast<std::uint32_t>(file.size() / 512 - 1);
    for (std::uint32_t sector = 0; sector < sectors; ++sector)
        EXPECT_NE(U32At(file, SectorOffset(0) + 4 * sector), FREESECT) << "sector " << sector;
}

// Sizes: the header, then FAT, directory, mini FAT, mini stream and the large
// streams, each in whole 512-byte sectors.
INSTANTIATE_TEST_SUITE_P(
    Sets, CompoundFileRoundTrip,
    ::testing::Values(StreamSet{"NoStreams", {}, 512 + 2 * 512},
                      StreamSet{"OneEmpty", {0}, 512 + 2 * 512},
                      StreamSet{"LinkShaped", {580, 21890}, 25088},
                      StreamSet{"JustBelowAndAtTheCutoff", {4095, 4096}, 512 + (1 + 1 + 1 + 8 + 8) * 512},
                      StreamSet{"OneMiniSector", {64}, 512 + 4 * 512},
                      StreamSet{"NineStreamsInThreeDirectorySectors",
                                {1, 2, 3, 100, 5000, 6, 7, 8, 9},
                                512 + (1 + 3 + 1 + 2 + 10) * 512}),
    [](const auto& info) { return info.param.name; });

// The directory's tree read straight from the file's bytes: ordered by name, the
// root black, no red entry with a red child, the same number of black entries on
// every path down.
int CheckRedBlack(const Bytes& file, const std::vector<std::size_t>& entryOffsets, std::uint32_t id,
                  const std::u16string* low, const std::u16string* high, bool parentRed)
{
    if (id == NOSTREAM)
        return 1;
    const std::size_t offset = entryOffsets.at(id);
    std::u16string name;
    for (std::size_t k = 0; k + 2 < LittleEndian(&file[offset + 0x40], 2); k += 2)
        name += static_cast<char16_t>(LittleEndian(&file[offset + k], 2));
    if (low != nullptr) {
        EXPECT_GT(CompareEntryNames(name, *low), 0);
    }
    if (high != nullptr) {
        EXPECT_LT(CompareEntryNames(name, *high), 0);
    }
    const bool red = file[offset + 0x43] == 0;
    EXPECT_FALSE(red && parentRed);
    const int left = CheckRedBlack(file, entryOffsets, U32At(file, offset + 0x44), low, &name, red);
    const int right = CheckRedBlack(file, entryOffsets, U32At(file, offset + 0x48), &name, high, red);
    EXPECT_EQ(left, right);
    return left + (red ? 0 : 1);
}

TEST(CompoundFileWriter, DirectoryTreeIsAValidRedBlackTreeForEveryCount)
{
    for (std::size_t count = 1; count <= 20; ++count) {
        SCOPED_TRACE(count);
        std::vector<StreamToWrite> streams;
        for (std::size_t i = 0; i < count; ++i)
            streams.push_back({u"stream" + std::u16string(1, static_cast<char16_t>(u'A' + i)), Bytes{1}});
        const Bytes file = WriteCompoundFile(linkClass, streams);
        std::vector<std::size_t> offsets;
        const std::uint32_t firstDirectorySector = U32At(file, 0x30);
        for (std::uint32_t sector = firstDirectorySector; sector != ENDOFCHAIN;
             sector = U32At(file, SectorOffset(0) + 4 * sector))
            for (std::size_t i = 0; i < 4; ++i)
                offsets.push_back(SectorOffset(sector) + 128 * i);
        const std::uint32_t top = U32At(file, offsets[0] + 0x4C);
        EXPECT_EQ(file[offsets.at(top) + 0x43], 1) << "the top of the tree is black";
        CheckRedBlack(file, offsets, top, nullptr, nullptr, false);
    }
}

TEST(CompoundFileWriter, RefusesNamesTheDirectoryCannotHold)
{
    EXPECT_THROW(WriteCompoundFile(linkClass, {{u"", {}}}), std::invalid_argument);
    EXPECT_THROW(WriteCompoundFile(linkClass, {{std::u16string(32, u'a'), {}}}), std::invalid_argument);
    EXPECT_THROW(WriteCompoundFile(linkClass, {{u"Ole", {}}, {u"OLE", {}}}), std::invalid_argument);
}

TEST(CompoundFileNames, ShorterFirstThenUpperCased)
{
    EXPECT_LT(CompareEntryNames(u"\x01Ole", u"\x02OlePres000"), 0);
    EXPECT_LT(CompareEntryNames(u"zz", u"aaa"), 0);
    EXPECT_EQ(CompareEntryNames(u"abc", u"ABC"), 0);
    EXPECT_LT(CompareEntryNames(u"ABC", u"abd"), 0);
}

TEST(CompoundFileNames, EveryLetterFoldsByItsSimpleUpperCase)
{
    struct Case {
        const char* name;
        std::u16string a, b;
        int order;
    };
    for (const auto& [name, a, b, order] : {
             Case{"Latin-1", u"é", u"É", 0},
             Case{"uppercase beyond Latin-1", u"ÿ", u"Ÿ", 0},
             Case{"Greek", u"α", u"Α", 0},
             Case{"Greek, then Latin", u"αa", u"Αb", -1},
             Case{"micro sign and mu, both Μ", u"µ", u"μ", 0},
             Case{"lower and title case, both Ǆ", u"ǆ", u"ǅ", 0},
             Case{"full uppercase ἈΙ, simple ᾈ", u"ᾀ", u"ᾈ", 0},
             Case{"full uppercase SS, no simple one", u"ß", u"ẞ", -1},
             Case{"surrogates stay as they are", u"\U0001F600", u"\U0001F601", -1},
         }) {
        const int got = CompareEntryNames(a, b);
        EXPECT_EQ((got > 0) - (got < 0), order) << name;
        EXPECT_EQ(CompareEntryNames(b, a), -got) << name;
    }
    EXPECT_THROW(WriteCompoundFile(linkClass, {{u"α", {}}, {u"Α", {}}}), std::invalid_argument);
}

TEST(CompoundFileNames, AnIndependentReaderFindsTheTreeInOrder)
{
    const std::vector<StreamToWrite> streams = {{u"αa", {1}}, {u"Αb", {2}}, {u"éa", {3}},
                                                {u"Éb", {4}}, {u"zz", {5}}, {u"ZY", {6}}};
    char path[] = "/tmp/compound_names.XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    const Bytes file = WriteCompoundFile(linkClass, streams);
    ASSERT_EQ(write(fd, file.data(), file.size()), static_cast<ssize_t>(file.size()));
    close(fd);
    const std::string command = std::string("/usr/bin/python3 " ENTRY_ORDER_CHECK " ") + path + " αa Αb éa Éb zz ZY";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::remove(path);
}

// A damaged copy of a link-shaped file: 580 bytes in the mini stream, 21890 in
// sectors of their own. Layout: sector 0 FAT, 1 directory, 2 mini FAT, 3-4 mini
// stream, 5-47 the large stream.
Bytes LinkShapedFile()
{
    return WriteCompoundFile(linkClass, {{u"\x01Ole", Pattern(580, 1)}, {u"\x02OlePres000", Pattern(21890, 2)}});
}

enum class Expected { Format, Corrupted };

struct Damage {
    const char* name;
    std::function<void(Bytes&)> apply;
    Expected expected;
};

const std::size_t fat = SectorOffset(0);
const std::size_t directory = SectorOffset(1);
const std::size_t miniFat = SectorOffset(2);
const std::size_t entry1 = directory + 128; // "\x01Ole"
const std::size_t entry2 = directory + 256; // "\x02OlePres000"

const Damage damages[] = {
    {"Empty", [](Bytes& f) { f.clear(); }, Expected::Format},
    {"WrongSignature", [](Bytes& f) { f[0] = 'B'; }, Expected::Format},
    {"UnknownVersion", [](Bytes& f) { f[0x1A] = 5; }, Expected::Format},
    {"VersionThreeWithLargeSectors", [](Bytes& f) { f[0x1E] = 12; }, Expected::Format},
    {"ByteOrder", [](Bytes& f) { f[0x1C] = 0xFF; }, Expected::Format},
    {"MiniSectorShift", [](Bytes& f) { f[0x20] = 7; }, Expected::Corrupted},
    {"MiniStreamCutoff", [](Bytes& f) { PutU32(f, 0x38, 512); }, Expected::Corrupted},
    {"HeaderOnly", [](Bytes& f) { f.resize(512); }, Expected::Corrupted},
    {"CutInTheDirectory", [](Bytes& f) { f.resize(directory + 200); }, Expected::Corrupted},
    {"CutInTheLargeStream", [](Bytes& f) { f.resize(f.size() - 1000); }, Expected::Corrupted},
    {"CutInTheLastSector", [](Bytes& f) { f.resize(f.size() - 200); }, Expected::Corrupted},
    {"HugeFatSectorCount", [](Bytes& f) { PutU32(f, 0x2C, 0x7FFFFFFF); }, Expected::Corrupted},
    {"FatSectorBeyondTheEnd", [](Bytes& f) { PutU32(f, 0x4C, 5000); }, Expected::Corrupted},
    {"SecondFatSectorMissing", [](Bytes& f) { PutU32(f, 0x2C, 2); }, Expected::Corrupted},
    {"DirectoryChainCycle", [](Bytes& f) { PutU32(f, fat + 4 * 1, 1); }, Expected::Corrupted},
    {"DirectoryBeyondTheEnd", [](Bytes& f) { PutU32(f, 0x30, 4000); }, Expected::Corrupted},
    {"StreamChainCycle", [](Bytes& f) { PutU32(f, fat + 4 * 20, 6); }, Expected::Corrupted},
    {"StreamChainEndsEarly", [](Bytes& f) { PutU32(f, fat + 4 * 20, ENDOFCHAIN); }, Expected::Corrupted},
    {"StreamChainLeavesTheFat", [](Bytes& f) { PutU32(f, fat + 4 * 20, 0x00FFFFFF); }, Expected::Corrupted},
    {"StreamSizeLargerThanTheFile", [](Bytes& f) { PutU32(f, entry2 + 0x78, 0xFFFFFFF0); }, Expected::Corrupted},
    {"MiniChainCycle", [](Bytes& f) { PutU32(f, miniFat + 4 * 3, 0); }, Expected::Corrupted},
    {"MiniStreamSizeLargerThanTheMiniStream", [](Bytes& f) { PutU32(f, entry1 + 0x78, 4000); }, Expected::Corrupted},
    {"MiniStreamRootChainCycle", [](Bytes& f) { PutU32(f, fat + 4 * 4, 3); }, Expected::Corrupted},
    {"TreeSiblingPointsToItself", [](Bytes& f) { PutU32(f, entry2 + 0x44, 2); }, Expected::Corrupted},
    {"TreeSiblingPointsToTheRoot", [](Bytes& f) { PutU32(f, entry2 + 0x44, 0); }, Expected::Corrupted},
    {"TreeSiblingBeyondTheDirectory", [](Bytes& f) { PutU32(f, entry2 + 0x48, 77); }, Expected::Corrupted},
    {"TreeReachesAnUnusedEntry", [](Bytes& f) { PutU32(f, entry2 + 0x48, 3); }, Expected::Corrupted},
    {"NameLengthTooLong", [](Bytes& f) { f[entry1 + 0x40] = 66; }, Expected::Corrupted},
    {"RootIsNoRoot", [](Bytes& f) { f[directory + 0x42] = 1; }, Expected::Corrupted},
};

// Opens the file and reads every stream in it.
void ReadEverything(const Bytes& file)
{
    const CompoundFileReader reader(file);
    for (const DirectoryEntry* entry : reader.Children(reader.Root()))
        if (entry->objectType == ObjectType::Stream)
            reader.ReadStream(*entry);
}

TEST(CompoundFileReader, EveryDamageGivesItsError)
{
    ASSERT_NO_THROW(ReadEverything(LinkShapedFile()));
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        Bytes file = LinkShapedFile();
        damage.apply(file);
        if (damage.expected == Expected::Format)
            EXPECT_THROW(ReadEverything(file), ECompoundFileFormat);
        else
            EXPECT_THROW(ReadEverything(file), ECompoundFileCorrupted);
    }
}

TEST(CompoundFileReader, RandomlyDamagedCopiesReadOrFailCleanly)
{
    // Bytes of the header, FAT, directory and mini FAT changed at random: each copy
    // either reads or fails with one of the two errors; nothing else may happen.
    std::mt19937 random(20261215);
    const Bytes original = LinkShapedFile();
    std::uniform_int_distribution<std::size_t> where(0, SectorOffset(3) - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int copy = 0; copy < 3000; ++copy) {
        Bytes file = original;
        for (int change = 0; change < 1 + copy % 4; ++change)
            file[where(random)] = static_cast<std::uint8_t>(byte(random));
        try {
            ReadEverything(file);
        } catch (const ECompoundFileFormat&) {
        } catch (const ECompoundFileCorrupted&) {
        }
    }
}

} // namespace
