// The MIDI reader on any bytes, as a media file: it gives the standard MIDI file
// inside, or InvalidMidiData.
//
// Properties: the standard MIDI file found lies within the given bytes and starts
// with "MThd"; its format is 0 or 1 with at least one track (one for format 0);
// its duration is finite and not negative. Read on its own, and wrapped in a RIFF
// MIDI file, it gives the same format, tracks and duration. Its merged form is a
// plain file of format 0 of the same duration, and its own merged form.

#include "MidiData.h"

#include "FuzzCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// "RIFF" size "RMID" "data" size, then the standard MIDI file and a pad byte
// when its size is odd.
std::vector<std::uint8_t> RiffMidiFile(std::span<const std::uint8_t> smf)
{
    const auto little32 = [](std::vector<std::uint8_t>& out, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<std::uint8_t>(value >> 8 * i));
    };
    const std::uint32_t padded = static_cast<std::uint32_t>(smf.size() + smf.size() % 2);
    std::vector<std::uint8_t> file = {'R', 'I', 'F', 'F'};
    little32(file, 4 + 8 + padded);
    file.insert(file.end(), {'R', 'M', 'I', 'D', 'd', 'a', 't', 'a'});
    little32(file, static_cast<std::uint32_t>(smf.size()));
    file.insert(file.end(), smf.begin(), smf.end());
    file.resize(20 + padded);
    return file;
}

bool SameMusic(const StandardMidiFile& a, const StandardMidiFile& b)
{
    return a.format == b.format && a.trackCount == b.trackCount && a.durationSeconds == b.durationSeconds &&
           a.plain == b.plain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    StandardMidiFile midi;
    try {
        midi = ReadMidiData({data, size});
    } catch (const InvalidMidiData&) {
        return 0;
    }

    FUZZ_CHECK(midi.bytes.data() >= data && midi.bytes.data() + midi.bytes.size() <= data + size);
    FUZZ_CHECK(midi.bytes.size() >= 4 && std::memcmp(midi.bytes.data(), "MThd", 4) == 0);
    FUZZ_CHECK(midi.format == 0 || midi.format == 1);
    FUZZ_CHECK(midi.trackCount >= 1 && (midi.format == 1 || midi.trackCount == 1));
    FUZZ_CHECK(std::isfinite(midi.durationSeconds) && midi.durationSeconds >= 0);

    const StandardMidiFile alone = ReadMidiData(midi.bytes);
    FUZZ_CHECK(alone.bytes.data() == midi.bytes.data() && alone.bytes.size() == midi.bytes.size());
    FUZZ_CHECK(SameMusic(alone, midi));

    const std::vector<std::uint8_t> wrapped = RiffMidiFile(midi.bytes);
    const StandardMidiFile unwrapped = ReadMidiData(wrapped);
    FUZZ_CHECK(unwrapped.bytes.data() == wrapped.data() + 20 && unwrapped.bytes.size() == midi.bytes.size());
    FUZZ_CHECK(SameMusic(unwrapped, midi));

    const std::vector<std::uint8_t> merged = MergedTracks(midi);
    const StandardMidiFile mergedFile = ReadMidiData(merged);
    FUZZ_CHECK(mergedFile.plain && mergedFile.format == 0 && mergedFile.trackCount == 1);
    FUZZ_CHECK(mergedFile.durationSeconds == midi.durationSeconds);
    FUZZ_CHECK(MergedTracks(mergedFile) == merged);
    return 0;
}
