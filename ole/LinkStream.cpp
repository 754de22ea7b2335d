#include "LinkStream.h"

namespace {

constexpr std::uint32_t classIndicatorClsid = 0xFFFFFFFF;

// Reads the fields of a link stream, or of a part of one, in order.
using FieldReader = ByteReader<ELinkStreamCorrupted>;
constexpr const char* kEndsWithinAField = "link stream ends within a field";

Guid ReadGuid(FieldReader& in)
{
    Guid guid;
    const auto data = in.Take(16);
    std::copy(data.begin(), data.end(), guid.bytes.begin());
    return guid;
}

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
    const auto ansi = in.Take(ansiLength);
    Expect(ansiLength > 0 && ansi.back() == 0, "ANSI path without its NUL");
    moniker.ansiPath.assign(ansi.begin(), ansi.end() - 1);
    Expect(in.U16() == 0xFFFF, "file moniker server marker");
    Expect(in.U16() == 0xDEAD, "file moniker version");
    in.Take(16);
    const std::uint32_t extentCount = in.U32();
    const std::uint32_t extentBytes = in.U32();
    Expect(extentBytes <= in.Remaining(), "extents longer than the moniker");
    FieldReader extents = in;
    in.Take(extentBytes);
    for (std::uint32_t i = 0; i < extentCount; ++i) {
        MonikerExtent extent;
        const std::uint32_t length = extents.U32();
        extent.key = extents.U16();
        Expect(length <= extentBytes, "extent longer than the extents");
        const auto data = extents.Take(length);
        extent.data.assign(data.begin(), data.end());
        moniker.extents.push_back(std::move(extent));
    }
    Expect(extents.Position() == in.Position(), "extent bytes do not match the extents");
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
    FieldReader in(bytes, kEndsWithinAField);
    LinkStream link;
    Expect(in.U32() == OleStreamVersion, "version");
    link.flags = in.U32();
    Expect((link.flags & OleStreamLinkedObject) != 0, "not a linked object");
    link.updateOption = in.U32();
    in.U32(); // reserved
    SkipMoniker(in); // reserved moniker
    SkipMoniker(in); // relative source moniker

    const std::uint32_t monikerSize = in.U32();
    Expect(monikerSize >= 4 + 16 && monikerSize - 4 <= in.Remaining(), "absolute moniker size");
    FieldReader moniker(in.Take(monikerSize - 4), kEndsWithinAField);
    Expect(ReadGuid(moniker) == CLSID_FileMoniker, "the absolute source is no file moniker");
    link.absoluteSource = ReadFileMoniker(moniker);
    Expect(moniker.AtEnd(), "bytes after the file moniker");

    Expect(in.U32() == classIndicatorClsid, "class indicator");
    link.linkSourceClass = ReadGuid(in);
    const std::uint32_t displayNameLength = in.U32();
    Expect(displayNameLength <= in.Remaining() / 2, "display name length");
    in.Take(2 * std::size_t{displayNameLength});
    in.U32(); // reserved
    link.localUpdateTime = in.U64();
    link.localCheckUpdateTime = in.U64();
    link.remoteUpdateTime = in.U64();
    Expect(in.AtEnd(), "bytes after the update times");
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
