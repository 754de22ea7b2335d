#pragma once
// Compound files ([MS-CFB]): a small file system inside one block of bytes, with
// storages (folders) and streams (files). The OLE layer keeps each stored object
// in one: the root storage's class identifier names the object's class, and the
// object's data lies in streams such as "\x01Ole".
//
// The block is cut into sectors of 512 bytes after a 512-byte header (version 3).
// The FAT chains the sectors of each stream: entry n holds the sector that follows
// sector n. Streams shorter than miniStreamCutoffSize (4096 bytes) live in 64-byte
// mini sectors inside the mini stream, chained by the mini FAT. The directory is a
// stream of 128-byte entries; the children of a storage form a red-black tree
// ordered by name length first, then by the upper-cased names.
//
// Reading trusts nothing in the block: every offset goes through one checked
// accessor, every chain walk stops after as many steps as there are sectors, and
// nothing is allocated before the sectors that would hold it are known to exist.

#include "Bytes.h"
#include "Guid.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

// The block is no compound file at all (wrong signature, unknown version).
class ECompoundFileFormat : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The block says it is a compound file, but its structures do not hold together.
class ECompoundFileCorrupted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Special sector numbers in FAT entries and chain starts ([MS-CFB] 2.1).
constexpr std::uint32_t MAXREGSECT = 0xFFFFFFFA;
constexpr std::uint32_t DIFSECT = 0xFFFFFFFC;
constexpr std::uint32_t FATSECT = 0xFFFFFFFD;
constexpr std::uint32_t ENDOFCHAIN = 0xFFFFFFFE;
constexpr std::uint32_t FREESECT = 0xFFFFFFFF;
constexpr std::uint32_t NOSTREAM = 0xFFFFFFFF; // no sibling or child entry

enum class ObjectType : std::uint8_t { Unknown = 0, Storage = 1, Stream = 2, RootStorage = 5 };

// One directory entry ([MS-CFB] 2.6.1).
struct DirectoryEntry {
    std::u16string name;
    ObjectType objectType = ObjectType::Unknown;
    std::uint32_t leftSiblingID = NOSTREAM;
    std::uint32_t rightSiblingID = NOSTREAM;
    std::uint32_t childID = NOSTREAM;
    Guid clsid;
    std::uint32_t startingSectorLocation = ENDOFCHAIN;
    std::uint64_t streamSize = 0;
};

class CompoundFileReader {
public:
    // Takes the block and checks its header, FAT, mini FAT and directory. Throws
    // ECompoundFileFormat or ECompoundFileCorrupted.
    explicit CompoundFileReader(Bytes image);

    const DirectoryEntry& Root() const { return entries_.at(0); }

    // The entries of a storage's children, in the tree's (name) order.
    std::vector<const DirectoryEntry*> Children(const DirectoryEntry& storage) const;

    // The child stream or storage of that name, or nullptr.
    const DirectoryEntry* Find(const DirectoryEntry& storage, const std::u16string& name) const;

    Bytes ReadStream(const DirectoryEntry& stream) const;

    const Bytes& Image() const { return image_; }

private:
    // The one reader through which every read of the block goes.
    ByteReader<ECompoundFileCorrupted> File() const
    {
        return {image_, "corrupted compound file: data beyond the end of the file"};
    }
    const std::uint8_t* At(std::uint64_t offset, std::uint64_t length) const
    {
        return File().FieldAt(offset, length).data();
    }
    std::uint32_t U32(std::uint64_t offset) const { return File().U32At(offset); }
    std::uint16_t U16(std::uint64_t offset) const { return File().U16At(offset); }

    std::uint64_t SectorOffset(std::uint32_t sector) const;
    void ReadHeader();
    void ReadFat();
    void ReadDirectory();
    void CheckTree(std::uint32_t id, std::vector<bool>& seen) const;
    std::vector<std::uint32_t> Chain(const std::vector<std::uint32_t>& table, std::uint32_t start,
                                     const char* what) const;
    using UnitReader = std::function<const std::uint8_t*(std::uint32_t unit, std::uint64_t count)>;
    Bytes ReadChain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t size,
                    std::uint32_t unitSize, std::uint64_t available, const UnitReader& unitAt) const;

    Bytes image_;
    std::uint32_t sectorSize_ = 512;
    std::uint32_t sectorCount_ = 0; // whole sectors after the header
    std::uint32_t miniStreamCutoffSize_ = 4096;
    std::uint32_t firstDirectorySectorLocation_ = ENDOFCHAIN;
    std::uint32_t firstMiniFatSectorLocation_ = ENDOFCHAIN;
    std::vector<std::uint32_t> fat_;
    std::vector<std::uint32_t> miniFat_;
    Bytes miniStream_;
    std::vector<DirectoryEntry> entries_;
};

struct StreamToWrite {
    std::u16string name;
    Bytes data;
};

// The smallest version-3 compound file whose root storage has the class rootClsid
// and holds these streams (names of at most 31 characters, no two alike): no free
// sectors, no times, the children in one red-black tree in name order.
Bytes WriteCompoundFile(const Guid& rootClsid, const std::vector<StreamToWrite>& streams);

// The directory's order of names ([MS-CFB] 2.6.4): shorter names first, names of
// one length by their code units upper-cased one by one with the Unicode simple
// uppercase mapping (UpperCaseTable.h). Negative, zero or positive.
int CompareEntryNames(const std::u16string& a, const std::u16string& b);
