// The link-stream reader, with the file moniker inside it, on any bytes: it gives
// a link or ELinkStreamCorrupted.
//
// Properties: what reads writes back to bytes that read to the same link, and
// writing that link gives the same bytes again. The writer drops only what the
// reader skips (reserved monikers, the reserved display name) and writes its
// fixed values into the reserved fields, so the bytes written are never more
// than those read. The linked file's path is valid UTF-8.

#include "LinkStream.h"

#include "FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

bool SameExtents(const std::vector<MonikerExtent>& a, const std::vector<MonikerExtent>& b)
{
    return std::ranges::equal(a, b, [](const auto& x, const auto& y) { return x.key == y.key && x.data == y.data; });
}

bool SameLink(const LinkStream& a, const LinkStream& b)
{
    return a.flags == b.flags && a.updateOption == b.updateOption &&
           a.absoluteSource.antiMonikerCount == b.absoluteSource.antiMonikerCount &&
           a.absoluteSource.ansiPath == b.absoluteSource.ansiPath &&
           SameExtents(a.absoluteSource.extents, b.absoluteSource.extents) && a.linkSourceClass == b.linkSourceClass &&
           a.localUpdateTime == b.localUpdateTime && a.localCheckUpdateTime == b.localCheckUpdateTime &&
           a.remoteUpdateTime == b.remoteUpdateTime;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Bytes bytes(data, data + size);
    LinkStream link;
    try {
        link = ReadLinkStream(bytes);
    } catch (const ELinkStreamCorrupted&) {
        return 0;
    }

    const Bytes written = WriteLinkStream(link);
    FUZZ_CHECK(written.size() <= bytes.size());
    const LinkStream again = ReadLinkStream(written);
    FUZZ_CHECK(SameLink(link, again));
    FUZZ_CHECK(WriteLinkStream(again) == written);

    const std::string path = link.WindowsPath();
    FUZZ_CHECK(Utf16ToUtf8(Utf8ToUtf16(path)) == path);
    return 0;
}
