#include "CompoundFile.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace {

constexpr std::uint32_t sectorSize = 512;
constexpr std::uint32_t miniSectorSize = 64;
constexpr std::uint32_t miniStreamCutoffSize = 4096;
constexpr std::uint32_t entriesPerSector = sectorSize / 128;
constexpr std::uint32_t fatEntriesPerSector = sectorSize / 4;
constexpr std::uint32_t headerDifatEntries = 109;

std::uint32_t SectorsFor(std::uint64_t size, std::uint32_t unit)
{
    return static_cast<std::uint32_t>((size + unit - 1) / unit);
}

// A chain of count sectors from first onwards, one after the other, into table.
void ChainInOrder(std::vector<std::uint32_t>& table, std::uint32_t first, std::uint32_t count)
{
    for (std::uint32_t i = 0; i < count; ++i)
        table[first + i] = i + 1 < count ? first + i + 1 : ENDOFCHAIN;
}

struct TreeEntry {
    std::uint32_t left = NOSTREAM;
    std::uint32_t right = NOSTREAM;
    bool red = false;
};

// A red-black tree of the entries first..first+count-1, which are in name order:
// the middle one at the top, each half below it the same way. The leaves of such a
// tree lie on its last two levels, so colouring the lowest level red (when it is
// not full) gives every path from the top down the same number of black entries,
// and no red entry has a red child. Returns the top entry.
std::uint32_t BuildTree(std::vector<TreeEntry>& tree, std::uint32_t first, std::uint32_t count, int depth,
                        int redDepth)
{
    if (count == 0)
        return NOSTREAM;
    const std::uint32_t middle = first + count / 2;
    tree[middle].left = BuildTree(tree, first, middle - first, depth + 1, redDepth);
    tree[middle].right = BuildTree(tree, middle + 1, first + count - middle - 1, depth + 1, redDepth);
    tree[middle].red = depth == redDepth;
    return middle;
}

int Depth(std::uint32_t count) // levels of the tree BuildTree makes of count entries
{
    return count == 0 ? 0 : 1 + Depth(count - 1 - (count - 1) / 2);
}

bool IsFull(std::uint32_t count)
{
    return ((count + 1) & count) == 0; // 1, 3, 7, 15...
}

void WriteEntry(ByteWriter& out, const std::u16string& name, ObjectType type, const TreeEntry& tree,
                std::uint32_t child, const Guid& clsid, std::uint32_t start, std::uint64_t size)
{
    for (char16_t c : name)
        out.U16(c);
    out.Zeros(64 - 2 * name.size());
    out.U16(name.empty() ? 0 : static_cast<std::uint16_t>(2 * name.size() + 2));
    out.U8(static_cast<std::uint8_t>(type));
    out.U8(tree.red ? 0 : 1);
    out.U32(tree.left);
    out.U32(tree.right);
    out.U32(child);
    out.Append(Bytes(clsid.bytes.begin(), clsid.bytes.end()));
    out.U32(0);  // state bits
    out.U64(0);  // creation time
    out.U64(0);  // modified time
    out.U32(start);
    out.U64(size);
}

} // namespace

Bytes WriteCompoundFile(const Guid& rootClsid, const std::vector<StreamToWrite>& streams)
{
    std::vector<const StreamToWrite*> sorted;
    for (const StreamToWrite& stream : streams) {
        if (stream.name.empty() || stream.name.size() > 31)
            throw std::invalid_argument("stream names have 1 to 31 characters");
        sorted.push_back(&stream);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return CompareEntryNames(a->name, b->name) < 0; });
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (CompareEntryNames(sorted[i - 1]->name, sorted[i]->name) == 0)
            throw std::invalid_argument("two streams of one name");

    // Where each stream goes: small ones into the mini stream, one after the other;
    // the others into sectors of their own.
    std::vector<std::uint32_t> start(sorted.size(), ENDOFCHAIN);
    std::uint32_t miniSectors = 0;
    std::uint32_t regularSectors = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::uint64_t size = sorted[i]->data.size();
        if (size == 0)
            continue;
        if (size < miniStreamCutoffSize) {
            start[i] = miniSectors;
            miniSectors += SectorsFor(size, miniSectorSize);
        } else {
            start[i] = regularSectors; // made absolute below
            regularSectors += SectorsFor(size, sectorSize);
        }
    }
    const std::uint32_t directorySectors = SectorsFor(sorted.size() + 1, entriesPerSector);
    const std::uint32_t miniFatSectors = SectorsFor(miniSectors, fatEntriesPerSector);
    const std::uint32_t miniStreamSectors = SectorsFor(std::uint64_t{miniSectors} * miniSectorSize, sectorSize);
    const std::uint32_t otherSectors = directorySectors + miniFatSectors + miniStreamSectors + regularSectors;
    std::uint32_t fatSectors = 1;
    while (fatSectors * fatEntriesPerSector < fatSectors + otherSectors)
        ++fatSectors;
    if (fatSectors > headerDifatEntries)
        throw std::invalid_argument("streams too large for a file without DIFAT sectors");

    // The sectors in file order: FAT, directory, mini FAT, mini stream, streams.
    const std::uint32_t firstDirectorySector = fatSectors;
    const std::uint32_t firstMiniFatSector = firstDirectorySector + directorySectors;
    const std::uint32_t firstMiniStreamSector = firstMiniFatSector + miniFatSectors;
    const std::uint32_t firstStreamSector = firstMiniStreamSector + miniStreamSectors;
    const std::uint32_t sectorCount = firstStreamSector + regularSectors;

    std::vector<std::uint32_t> fat(fatSectors * fatEntriesPerSector, FREESECT);
    std::fill_n(fat.begin(), fatSectors, FATSECT);
    ChainInOrder(fat, firstDirectorySector, directorySectors);
    ChainInOrder(fat, firstMiniFatSector, miniFatSectors);
    ChainInOrder(fat, firstMiniStreamSector, miniStreamSectors);
    std::vector<std::uint32_t> miniFat(miniFatSectors * fatEntriesPerSector, FREESECT);
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const std::uint64_t size = sorted[i]->data.size();
        if (size == 0)
            continue;
        if (size < miniStreamCutoffSize) {
            ChainInOrder(miniFat, start[i], SectorsFor(size, miniSectorSize));
        } else {
            start[i] += firstStreamSector;
            ChainInOrder(fat, start[i], SectorsFor(size, sectorSize));
        }
    }

    Bytes file;
    ByteWriter out(file);
    // The header ([MS-CFB] 2.2).
    out.Append(Bytes{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1});
    out.Zeros(16);          // header CLSID
    out.U16(0x003E);        // minor version
    out.U16(0x0003);        // major version
    out.U16(0xFFFE);        // byte order
    out.U16(9);             // sectorShift: 512-byte sectors
    out.U16(6);             // miniSectorShift: 64-byte mini sectors
    out.Zeros(6);
    out.U32(0);             // number of directory sectors: always 0 in version 3
    out.U32(fatSectors);
    out.U32(firstDirectorySector);
    out.U32(0);             // transaction signature
    out.U32(miniStreamCutoffSize);
    out.U32(miniFatSectors > 0 ? firstMiniFatSector : ENDOFCHAIN);
    out.U32(miniFatSectors);
    out.U32(ENDOFCHAIN);    // first DIFAT sector
    out.U32(0);             // number of DIFAT sectors
    for (std::uint32_t i = 0; i < headerDifatEntries; ++i)
        out.U32(i < fatSectors ? i : FREESECT);

    for (std::uint32_t entry : fat)
        out.U32(entry);

    // The directory: the root, then the streams in name order, in one tree
    // hanging from the root's child link.
    const auto count = static_cast<std::uint32_t>(sorted.size());
    std::vector<TreeEntry> tree(count);
    const int depth = Depth(count);
    const std::uint32_t top = BuildTree(tree, 0, count, 1, IsFull(count) ? 0 : depth);
    WriteEntry(out, u"Root Entry", ObjectType::RootStorage, TreeEntry{}, top == NOSTREAM ? NOSTREAM : top + 1,
               rootClsid, miniSectors > 0 ? firstMiniStreamSector : ENDOFCHAIN,
               std::uint64_t{miniSectors} * miniSectorSize);
    for (std::uint32_t i = 0; i < count; ++i) {
        TreeEntry links = tree[i];
        links.left = links.left == NOSTREAM ? NOSTREAM : links.left + 1;
        links.right = links.right == NOSTREAM ? NOSTREAM : links.right + 1;
        WriteEntry(out, sorted[i]->name, ObjectType::Stream, links, NOSTREAM, Guid{}, start[i],
                   sorted[i]->data.size());
    }
    for (std::uint32_t i = count + 1; i < directorySectors * entriesPerSector; ++i)
        WriteEntry(out, u"", ObjectType::Unknown, TreeEntry{}, NOSTREAM, Guid{}, 0, 0);

    for (std::uint32_t entry : miniFat)
        out.U32(entry);

    // The mini stream, then the large streams, each padded to whole (mini) sectors.
    const auto padTo = [&](std::size_t unit) { out.Zeros((unit - file.size() % unit) % unit); };
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i]->data.size() < miniStreamCutoffSize) {
            out.Append(sorted[i]->data);
            padTo(miniSectorSize);
        }
    padTo(sectorSize);
    for (std::size_t i = 0; i < sorted.size(); ++i)
        if (sorted[i]->data.size() >= miniStreamCutoffSize) {
            out.Append(sorted[i]->data);
            padTo(sectorSize);
        }
    if (file.size() != (std::size_t{sectorCount} + 1) * sectorSize)
        throw std::logic_error("compound file layout does not add up");
    return file;
}
