#pragma once
// The "\x01Ole" stream of a linked object ([MS-OLEDS] 2.3.3, OLEStream): which
// file the link names and when it last brought the file's data up to date.
//
//     version 0x02000001, flags 1 (linked), update option 1 (always)
//     reserved, reserved moniker size 0, relative moniker size 0
//     absolute moniker size (counting its own 4 bytes), then the moniker:
//         class {00000303-...} (file moniker), anti-moniker count, the ANSI path
//         "C:\WINDOWS\MEDIA\CANYON.MID" with its NUL, 0xFFFF, 0xDEAD, 16 zeros,
//         the extents: count, total bytes, then each as length, key and data
//         (key 3: the long path in UTF-16LE; key 5: a shell link to the file)
//     class indicator 0xFFFFFFFF, the link source's class, an empty display
//     name, reserved 0xFFFFFFFF, three update times (FILETIMEs)

#include "Bytes.h"
#include "Guid.h"

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class ELinkStreamCorrupted : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

constexpr std::uint32_t OleStreamVersion = 0x02000001;
constexpr std::uint32_t OleStreamLinkedObject = 1;
constexpr std::uint32_t OLEUPDATE_ALWAYS = 1;
constexpr std::uint16_t MonikerExtentUnicodePath = 3;
constexpr std::uint16_t MonikerExtentShellLink = 5;

struct MonikerExtent {
    std::uint16_t key = 0;
    Bytes data;
};

struct FileMoniker {
    std::uint16_t antiMonikerCount = 0;
    std::string ansiPath; // without its NUL
    std::vector<MonikerExtent> extents;
};

struct LinkStream {
    std::uint32_t flags = OleStreamLinkedObject;
    std::uint32_t updateOption = OLEUPDATE_ALWAYS;
    FileMoniker absoluteSource;
    Guid linkSourceClass;
    std::uint64_t localUpdateTime = 0;
    std::uint64_t localCheckUpdateTime = 0;
    std::uint64_t remoteUpdateTime = 0;

    // The linked file's Windows path in UTF-8: the long path when the first extent
    // holds one, else the ANSI path.
    std::string WindowsPath() const;
};

// Throws ELinkStreamCorrupted when the bytes are no link stream of this form.
LinkStream ReadLinkStream(const Bytes& bytes);
Bytes WriteLinkStream(const LinkStream& link);

// The long path as a key-3 extent: "C:\A" gives 43 00 3A 00 5C 00 41 00.
MonikerExtent UnicodePathExtent(const std::string& utf8Path);
