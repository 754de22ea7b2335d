#include "CompoundFile.h"

#include "UpperCaseTable.h"

#include <algorithm>

namespace {

constexpr std::uint8_t headerSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::uint32_t headerDifatEntries = 109;
constexpr std::uint32_t directoryEntrySize = 128;
constexpr std::uint32_t miniSectorSize = 64;

[[noreturn]] void Corrupted(const std::string& what)
{
    throw ECompoundFileCorrupted("corrupted compound file: " + what);
}

} // namespace

CompoundFileReader::CompoundFileReader(Bytes image) : image_(std::move(image))
{
    ReadHeader();
    ReadFat();
    ReadDirectory();
    const DirectoryEntry& root = Root();
    if (root.streamSize > 0) {
        miniFat_.clear();
        const std::vector<std::uint32_t> miniFatSectors = Chain(fat_, firstMiniFatSectorLocation_, "mini FAT");
        for (std::uint32_t sector : miniFatSectors)
            for (std::uint32_t i = 0; i < sectorSize_ / 4; ++i)
                miniFat_.push_back(U32(SectorOffset(sector) + 4 * i));
        miniStream_ = ReadChain(fat_, root.startingSectorLocation, root.streamSize, sectorSize_, image_.size(),
                                [this](std::uint32_t sector, std::uint64_t count) { return At(SectorOffset(sector), count); });
    }
}

std::uint64_t CompoundFileReader::SectorOffset(std::uint32_t sector) const
{
    if (sector >= sectorCount_)
        Corrupted("sector " + std::to_string(sector) + " beyond the end of the file");
    return (static_cast<std::uint64_t>(sector) + 1) * sectorSize_;
}

// The header ([MS-CFB] 2.2).
void CompoundFileReader::ReadHeader()
{
    if (image_.size() < 512 || !std::equal(std::begin(headerSignature), std::end(headerSignature), image_.begin()))
        throw ECompoundFileFormat("not a compound file");
    const std::uint16_t majorVersion = U16(0x1A);
    const std::uint16_t byteOrder = U16(0x1C);
    const std::uint16_t sectorShift = U16(0x1E);
    const std::uint16_t miniSectorShift = U16(0x20);
    if (byteOrder != 0xFFFE || !((majorVersion == 3 && sectorShift == 9) || (majorVersion == 4 && sectorShift == 12)))
        throw ECompoundFileFormat("unsupported compound file version");
    if (miniSectorShift != 6)
        Corrupted("mini sector shift " + std::to_string(miniSectorShift));
    sectorSize_ = 1u << sectorShift;
    if (image_.size() < sectorSize_)
        Corrupted("file shorter than its header");
    // A last sector cut short still counts; reading past the end of it fails in At.
    sectorCount_ = static_cast<std::uint32_t>(
        std::min<std::uint64_t>((image_.size() - sectorSize_ + sectorSize_ - 1) / sectorSize_, MAXREGSECT));

    firstDirectorySectorLocation_ = U32(0x30);
    miniStreamCutoffSize_ = U32(0x38);
    firstMiniFatSectorLocation_ = U32(0x3C);
    if (miniStreamCutoffSize_ != 4096)
        Corrupted("mini stream cutoff size " + std::to_string(miniStreamCutoffSize_));
}

// The FAT: its sectors are listed by the DIFAT, the first 109 in the header and
// the rest in a chain of DIFAT sectors, each ending with the next one's number.
void CompoundFileReader::ReadFat()
{
    const std::uint32_t numberOfFatSectors = U32(0x2C);
    std::uint32_t difatSector = U32(0x44);
    const std::uint32_t numberOfDifatSectors = U32(0x48);
    if (numberOfFatSectors > sectorCount_ || numberOfDifatSectors > sectorCount_)
        Corrupted("more FAT sectors than the file holds");

    std::vector<std::uint32_t> fatSectors;
    for (std::uint32_t i = 0; i < headerDifatEntries && fatSectors.size() < numberOfFatSectors; ++i)
        fatSectors.push_back(U32(0x4C + 4 * i));
    const std::uint32_t entriesPerDifatSector = sectorSize_ / 4 - 1;
    for (std::uint32_t step = 0; fatSectors.size() < numberOfFatSectors; ++step) {
        if (step >= numberOfDifatSectors || difatSector > MAXREGSECT)
            Corrupted("DIFAT ends before all FAT sectors are listed");
        const std::uint64_t offset = SectorOffset(difatSector);
        for (std::uint32_t i = 0; i < entriesPerDifatSector && fatSectors.size() < numberOfFatSectors; ++i)
            fatSectors.push_back(U32(offset + 4 * i));
        difatSector = U32(offset + 4 * entriesPerDifatSector);
    }

    fat_.clear();
    fat_.reserve(static_cast<std::size_t>(numberOfFatSectors) * (sectorSize_ / 4));
    for (std::uint32_t sector : fatSectors) {
        const std::uint64_t offset = SectorOffset(sector);
        for (std::uint32_t i = 0; i < sectorSize_ / 4; ++i)
            fat_.push_back(U32(offset + 4 * i));
    }
}

// The sectors of a chain, following table from start to ENDOFCHAIN. A chain can
// visit each sector once at most, so a longer walk has met a cycle.
std::vector<std::uint32_t> CompoundFileReader::Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                                     const char* what) const
{
    std::vector<std::uint32_t> chain;
    for (std::uint32_t sector = start; sector != ENDOFCHAIN; sector = table[sector]) {
        if (sector >= table.size())
            Corrupted(std::string(what) + " chain leads to sector " + std::to_string(sector));
        if (chain.size() >= table.size())
            Corrupted(std::string(what) + " chain runs in a cycle");
        chain.push_back(sector);
    }
    return chain;
}

// The directory ([MS-CFB] 2.6): entry 0 is the root storage.
void CompoundFileReader::ReadDirectory()
{
    entries_.clear();
    for (std::uint32_t sector : Chain(fat_, firstDirectorySectorLocation_, "directory")) {
        for (std::uint32_t i = 0; i < sectorSize_ / directoryEntrySize; ++i) {
            const std::uint64_t offset = SectorOffset(sector) + i * directoryEntrySize;
            DirectoryEntry entry;
            const std::uint16_t nameLength = U16(offset + 0x40);
            if (nameLength > 64 || nameLength % 2 != 0)
                Corrupted("directory entry name length " + std::to_string(nameLength));
            for (std::uint16_t k = 0; k + 2 < nameLength; k += 2)
                entry.name += static_cast<char16_t>(U16(offset + k));
            entry.objectType = static_cast<ObjectType>(*At(offset + 0x42, 1));
            entry.leftSiblingID = U32(offset + 0x44);
            entry.rightSiblingID = U32(offset + 0x48);
            entry.childID = U32(offset + 0x4C);
            std::copy_n(At(offset + 0x50, 16), 16, entry.clsid.bytes.begin());
            entry.startingSectorLocation = U32(offset + 0x74);
            entry.streamSize = File().U64At(offset + 0x78);
            // Version 3 writers may leave the high half of the size undefined.
            if (sectorSize_ == 512)
                entry.streamSize &= 0xFFFFFFFF;
            entries_.push_back(std::move(entry));
        }
    }
    if (entries_.empty() || entries_[0].objectType != ObjectType::RootStorage)
        Corrupted("no root storage");

    // Every entry reachable from the root, once: no cycles, no shared subtrees.
    std::vector<bool> seen(entries_.size(), false);
    seen[0] = true;
    CheckTree(entries_[0].childID, seen);
}

void CompoundFileReader::CheckTree(std::uint32_t id, std::vector<bool>& seen) const
{
    std::vector<std::uint32_t> pending{id};
    while (!pending.empty()) {
        const std::uint32_t next = pending.back();
        pending.pop_back();
        if (next == NOSTREAM)
            continue;
        if (next >= entries_.size() || seen[next])
            Corrupted("directory tree is not a tree at entry " + std::to_string(next));
        seen[next] = true;
        const DirectoryEntry& entry = entries_[next];
        if (entry.objectType != ObjectType::Stream && entry.objectType != ObjectType::Storage)
            Corrupted("directory tree holds an unused entry");
        pending.push_back(entry.leftSiblingID);
        pending.push_back(entry.rightSiblingID);
        if (entry.objectType == ObjectType::Storage)
            pending.push_back(entry.childID);
    }
}

std::vector<const DirectoryEntry*> CompoundFileReader::Children(const DirectoryEntry& storage) const
{
    // In-order walk of the tree; CheckTree has made sure it ends.
    std::vector<const DirectoryEntry*> children;
    std::vector<std::uint32_t> pending;
    std::uint32_t id = storage.objectType == ObjectType::Stream ? NOSTREAM : storage.childID;
    while (id != NOSTREAM || !pending.empty()) {
        while (id != NOSTREAM) {
            pending.push_back(id);
            id = entries_[id].leftSiblingID;
        }
        id = pending.back();
        pending.pop_back();
        children.push_back(&entries_[id]);
        id = entries_[id].rightSiblingID;
    }
    return children;
}

const DirectoryEntry* CompoundFileReader::Find(const DirectoryEntry& storage, const std::u16string& name) const
{
    for (const DirectoryEntry* child : Children(storage))
        if (CompareEntryNames(child->name, name) == 0)
            return child;
    return nullptr;
}

Bytes CompoundFileReader::ReadStream(const DirectoryEntry& stream) const
{
    if (stream.objectType != ObjectType::Stream)
        throw std::invalid_argument("not a stream");
    const std::uint64_t size = stream.streamSize;
    const std::uint32_t start = size == 0 ? ENDOFCHAIN : stream.startingSectorLocation;
    if (size >= miniStreamCutoffSize_) {
        return ReadChain(fat_, start, size, sectorSize_, image_.size(),
                         [this](std::uint32_t sector, std::uint64_t count) { return At(SectorOffset(sector), count); });
    }
    // A small stream lies in mini sectors of the mini stream.
    return ReadChain(miniFat_, start, size, miniSectorSize, miniStream_.size(),
                     [this](std::uint32_t sector, std::uint64_t count) {
                         const std::uint64_t offset = std::uint64_t{sector} * miniSectorSize;
                         if (offset + count > miniStream_.size())
                             Corrupted("mini sector beyond the mini stream");
                         return miniStream_.data() + offset;
                     });
}

// Reads size bytes from the units (sectors or mini sectors) of a chain. unitAt
// gives the first count bytes of one unit, checked; available is how many bytes
// there are at all, so that nothing larger is ever allocated.
Bytes CompoundFileReader::ReadChain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t size,
                                    std::uint32_t unitSize, std::uint64_t available, const UnitReader& unitAt) const
{
    if (size > available)
        Corrupted("stream larger than the space that holds it");
    const std::vector<std::uint32_t> units = Chain(table, start, "stream");
    if (static_cast<std::uint64_t>(units.size()) * unitSize < size)
        Corrupted("stream chain shorter than the stream");
    Bytes data;
    data.reserve(size);
    for (std::uint32_t unit : units) {
        const std::uint64_t count = std::min<std::uint64_t>(unitSize, size - data.size());
        if (count == 0)
            break;
        const std::uint8_t* bytes = unitAt(unit, count);
        data.insert(data.end(), bytes, bytes + count);
    }
    return data;
}

namespace {

// The Unicode simple uppercase mapping of one code unit: 'a' and 'A' give 'A',
// 'α' and 'Α' give 'Α', 'ß' stays 'ß' (its uppercase is two letters), and each
// half of a surrogate pair stays as it is.
char16_t SimpleUpperCase(char16_t c)
{
    const auto found = std::ranges::lower_bound(UpperCasePairs, c, {}, &UpperCasePair::from);
    return found != UpperCasePairs.end() && found->from == c ? found->to : c;
}

}  // namespace

int CompareEntryNames(const std::u16string& a, const std::u16string& b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char16_t x = SimpleUpperCase(a[i]);
        const char16_t y = SimpleUpperCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
