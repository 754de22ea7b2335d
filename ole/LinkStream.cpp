#include "LinkStream.h"

namespace {

constexpr std::uint32_t classIndicatorClsid = 0xFFFFFFFF;

// Reads fields in order from a block; every read is checked against the block's end.
class FieldReader {
public:
    FieldReader(const Bytes& bytes, std::size_t begin, std::size_t end) : bytes_(bytes), at_(begin), end_(end) {}

    const std::uint8_t* Take(std::size_t count)
    {
        if (count > end_ - at_)
            throw ELinkStreamCorrupted("link stream ends within a field");
        const std::uint8_t* data = bytes_.data() + at_;
        at_ += count;
        return data;
    }
    std::uint16_t U16() { return static_cast<std::uint16_t>(LittleEndian(Take(2), 2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(LittleEndian(Take(4), 4)); }
    std::uint64_t U64() { return LittleEndian(Take(8), 8); }
    Guid ReadGuid()
    {
        Guid guid;
        const std::uint8_t* data = Take(16);
        std::copy(data, data + 16, guid.bytes.begin());
        return guid;
    }
    std::size_t At() const { return at_; }
    std::size_t Left() const { return end_ - at_; }

private:
    const Bytes& bytes_;
    std::size_t at_;
    std::size_t end_;
};

void Expect(bool condition, const char* what)
{
    if (!condition)
        throw ELinkStreamCorrupted(std::string("link stream: ") + what);
}

// A moniker stream that the link does not use: its size counts its own 4 bytes.
void SkipMoniker(FieldReader& in)
{
    const std::uint32_t size = in.U32();
    if (size == 0)
        return;
    Expect(size >= 4, "moniker size");
    in.Take(size - 4);
}

FileMoniker ReadFileMoniker(FieldReader& in)
{
    FileMoniker moniker;
    moniker.antiMonikerCount = in.U16();
    const std::uint32_t ansiLength = in.U32();
    const std::uint8_t* ansi = in.Take(ansiLength);
    Expect(ansiLength > 0 && ansi[ansiLength - 1] == 0, "ANSI path without its NUL");
    moniker.ansiPath.assign(ansi, ansi + ansiLength - 1);
    Expect(in.U16() == 0xFFFF, "file moniker server marker");
    Expect(in.U16() == 0xDEAD, "file moniker version");
    in.Take(16);
    const std::uint32_t extentCount = in.U32();
    const std::uint32_t extentBytes = in.U32();
    Expect(extentBytes <= in.Left(), "extents longer than the moniker");
    FieldReader extents(in);
    in.Take(extentBytes);
    for (std::uint32_t i = 0; i < extentCount; ++i) {
        MonikerExtent extent;
        const std::uint32_t length = extents.U32();
        extent.key = extents.U16();
        Expect(length <= extentBytes, "extent longer than the extents");
        const std::uint8_t* data = extents.Take(length);
        extent.data.assign(data, data + length);
        moniker.extents.push_back(std::move(extent));
    }
    Expect(extents.At() == in.At(), "extent bytes do not match the extents");
    return moniker;
}

std::string Latin1ToUtf8(const std::string& text)
{
    std::u16string wide(text.begin(), text.end());
    for (std::size_t i = 0; i < text.size(); ++i)
        wide[i] = static_cast<unsigned char>(text[i]);
    return Utf16ToUtf8(wide);
}

} // namespace

LinkStream ReadLinkStream(const Bytes& bytes)
{
    FieldReader in(bytes, 0, bytes.size());
    LinkStream link;
    Expect(in.U32() == OleStreamVersion, "version");
    link.flags = in.U32();
    Expect((link.flags & OleStreamLinkedObject) != 0, "not a linked object");
    link.updateOption = in.U32();
    in.U32(); // reserved
    SkipMoniker(in); // reserved moniker
    SkipMoniker(in); // relative source moniker

    const std::uint32_t monikerSize = in.U32();
    Expect(monikerSize >= 4 + 16 && monikerSize - 4 <= in.Left(), "absolute moniker size");
    const std::size_t monikerEnd = in.At() + (monikerSize - 4);
    FieldReader moniker(bytes, in.At(), monikerEnd);
    in.Take(monikerSize - 4);
    Expect(moniker.ReadGuid() == CLSID_FileMoniker, "the absolute source is no file moniker");
    link.absoluteSource = ReadFileMoniker(moniker);
    Expect(moniker.Left() == 0, "bytes after the file moniker");

    Expect(in.U32() == classIndicatorClsid, "class indicator");
    link.linkSourceClass = in.ReadGuid();
    const std::uint32_t displayNameLength = in.U32();
    Expect(displayNameLength <= in.Left() / 2, "display name length");
    in.Take(2 * std::size_t{displayNameLength});
    in.U32(); // reserved
    link.localUpdateTime = in.U64();
    link.localCheckUpdateTime = in.U64();
    link.remoteUpdateTime = in.U64();
    Expect(in.Left() == 0, "bytes after the update times");
    return link;
}

Bytes WriteLinkStream(const LinkStream& link)
{
    Bytes moniker;
    ByteWriter m(moniker);
    const FileMoniker& file = link.absoluteSource;
    m.Append(Bytes(CLSID_FileMoniker.bytes.begin(), CLSID_FileMoniker.bytes.end()));
    m.U16(file.antiMonikerCount);
    m.U32(static_cast<std::uint32_t>(file.ansiPath.size() + 1));
    m.Append(file.ansiPath);
    m.U8(0);
    m.U16(0xFFFF);
    m.U16(0xDEAD);
    m.Zeros(16);
    std::size_t extentBytes = 0;
    for (const MonikerExtent& extent : file.extents)
        extentBytes += 6 + extent.data.size();
    m.U32(static_cast<std::uint32_t>(file.extents.size()));
    m.U32(static_cast<std::uint32_t>(extentBytes));
    for (const MonikerExtent& extent : file.extents) {
        m.U32(static_cast<std::uint32_t>(extent.data.size()));
        m.U16(extent.key);
        m.Append(extent.data);
    }

    Bytes stream;
    ByteWriter out(stream);
    out.U32(OleStreamVersion);
    out.U32(link.flags);
    out.U32(link.updateOption);
    out.U32(0); // reserved
    out.U32(0); // no reserved moniker
    out.U32(0); // no relative source moniker
    out.U32(static_cast<std::uint32_t>(moniker.size() + 4));
    out.Append(moniker);
    out.U32(classIndicatorClsid);
    out.Append(Bytes(link.linkSourceClass.bytes.begin(), link.linkSourceClass.bytes.end()));
    out.U32(0); // empty display name
    out.U32(0xFFFFFFFF);
    out.U64(link.localUpdateTime);
    out.U64(link.localCheckUpdateTime);
    out.U64(link.remoteUpdateTime);
    return stream;
}

MonikerExtent UnicodePathExtent(const std::string& utf8Path)
{
    MonikerExtent extent{MonikerExtentUnicodePath, {}};
    ByteWriter out(extent.data);
    for (char16_t c : Utf8ToUtf16(utf8Path))
        out.U16(c);
    return extent;
}

std::string LinkStream::WindowsPath() const
{
    const auto& extents = absoluteSource.extents;
    if (!extents.empty() && extents.front().key == MonikerExtentUnicodePath && extents.front().data.size() % 2 == 0) {
        std::u16string path;
        for (std::size_t i = 0; i < extents.front().data.size(); i += 2)
            path += static_cast<char16_t>(LittleEndian(&extents.front().data[i], 2));
        return Utf16ToUtf8(path);
    }
    return Latin1ToUtf8(absoluteSource.ansiPath);
}
