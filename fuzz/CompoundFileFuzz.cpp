// The compound-file reader on any bytes: it reads the file or throws one of its
// two errors.
//
// Properties: a file whose root streams all read is one the writer reproduces.
// Written again, with its root class and streams, it reads back to the same
// class and the same streams, and writing that gives the very same bytes.
// Files the writer cannot make (storages inside the root, names the writer
// refuses, two streams of one name) are read and left there.

#include "CompoundFile.h"

#include "FuzzCheck.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

// The root's streams in the directory's order of names, which is the order the
// writer keeps; false when the root holds anything the writer cannot make again,
// or a stream does not read. A damaged tree may hold its names in any order.
bool ReadRootStreams(const CompoundFileReader& reader, std::vector<StreamToWrite>& streams)
{
    for (const DirectoryEntry* child : reader.Children(reader.Root())) {
        if (child->objectType != ObjectType::Stream || child->name.empty() || child->name.size() > 31)
            return false;
        try {
            streams.push_back({child->name, reader.ReadStream(*child)});
        } catch (const ECompoundFileCorrupted&) {
            return false;
        }
    }
    std::sort(streams.begin(), streams.end(),
              [](const StreamToWrite& a, const StreamToWrite& b) { return CompareEntryNames(a.name, b.name) < 0; });
    const auto sameName = [](const StreamToWrite& a, const StreamToWrite& b) {
        return CompareEntryNames(a.name, b.name) == 0;
    };
    return std::adjacent_find(streams.begin(), streams.end(), sameName) == streams.end();
}

bool SameStreams(const std::vector<StreamToWrite>& a, const std::vector<StreamToWrite>& b)
{
    return std::ranges::equal(a, b, [](const auto& x, const auto& y) { return x.name == y.name && x.data == y.data; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<StreamToWrite> streams;
    Guid rootClass;
    try {
        const CompoundFileReader reader(Bytes(data, data + size));
        rootClass = reader.Root().clsid;
        if (!ReadRootStreams(reader, streams))
            return 0;
    } catch (const ECompoundFileFormat&) {
        return 0;
    } catch (const ECompoundFileCorrupted&) {
        return 0;
    }

    const Bytes written = WriteCompoundFile(rootClass, streams);
    const CompoundFileReader again(written);
    std::vector<StreamToWrite> streamsAgain;
    FUZZ_CHECK(ReadRootStreams(again, streamsAgain));
    FUZZ_CHECK(again.Root().clsid == rootClass);
    FUZZ_CHECK(SameStreams(streams, streamsAgain));
    FUZZ_CHECK(WriteCompoundFile(rootClass, streamsAgain) == written);
    return 0;
}
