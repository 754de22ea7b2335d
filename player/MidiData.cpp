#include "MidiData.h"

#include "ByteReader.h"

#include <algorithm>
#include <map>

namespace {

// Reads MIDI data front to back, every read checked against the end: the checked
// reads of ByteReader, and the fields that only MIDI and RIFF files have. Every
// read says what runs over when the bytes are not there.
class MidiReader : public ByteReader<InvalidMidiData> {
public:
    explicit MidiReader(std::span<const std::uint8_t> bytes) : ByteReader(bytes, "MIDI data ends early") {}

    std::uint8_t Peek(const char* whatRunsOver) const { return FieldAt(Position(), 1, whatRunsOver)[0]; }

    // Reads the four-letter tag if it comes next; reads nothing otherwise.
    bool Tag(const char (&tag)[5])
    {
        if (Remaining() < 4 || !std::equal(tag, tag + 4, FieldAt(Position(), 4).begin()))
            return false;
        Take(4);
        return true;
    }

    std::uint32_t BigEndian(int size, const char* whatRunsOver)
    {
        std::uint32_t value = 0;
        for (std::uint8_t byte : Take(size, whatRunsOver))
            value = value << 8 | byte;
        return value;
    }

    // A MIDI variable-length number: 7 bits a byte, high bit set on all but the
    // last; at most four bytes (0x0FFFFFFF). 81 00 is 128; 83 60 is 480.
    std::uint32_t VariableLength(const char* whatRunsOver)
    {
        std::uint32_t value = 0;
        for (int count = 0; count < 4; ++count) {
            std::uint8_t byte = U8(whatRunsOver);
            value = value << 7 | (byte & 0x7F);
            if (!(byte & 0x80))
                return value;
        }
        throw InvalidMidiData("variable-length number longer than four bytes");
    }
};

// The body of the "data" chunk of a RIFF MIDI file.
std::span<const std::uint8_t> UnwrapRiff(std::span<const std::uint8_t> file)
{
    MidiReader riff(file);
    riff.Take(4, "RIFF header cut short");  // "RIFF", seen by the caller
    std::uint32_t riffSize = riff.U32("RIFF header cut short");
    MidiReader form(riff.Take(riffSize, "RIFF chunk runs past the end of the file"));
    if (!form.Tag("RMID"))
        throw InvalidMidiData("RIFF file that is not a RIFF MIDI file");
    while (!form.AtEnd()) {
        bool isData = form.Tag("data");
        if (!isData)
            form.Take(4, "RIFF chunk header cut short");
        std::uint32_t size = form.U32("RIFF chunk header cut short");
        auto body = form.Take(size, "RIFF chunk runs past the end of its parent");
        if (isData)
            return body;
        // Chunks start at even offsets: an odd-sized one is followed by a pad byte.
        if (size % 2 != 0 && !form.AtEnd())
            form.Take(1, "RIFF pad byte missing");
    }
    throw InvalidMidiData("RIFF MIDI file without a data chunk");
}

// Walks one track's events; returns the tick of its last event and adds the
// tempo changes it holds (tick -> microseconds per quarter note).
std::uint64_t CheckTrack(std::span<const std::uint8_t> track,
                         std::map<std::uint64_t, std::uint32_t>& tempos)
{
    MidiReader events(track);
    std::uint64_t tick = 0;
    std::uint8_t runningStatus = 0;
    while (!events.AtEnd()) {
        tick += events.VariableLength("event time runs past the end of the track");
        // Running status: a data byte where a status was due repeats the last
        // channel message's status, so 90 3C 40 00 3E 40 is two note-ons.
        std::uint8_t status = events.Peek("event runs past the end of the track");
        if (status >= 0x80)
            events.U8("event runs past the end of the track");
        else if (runningStatus != 0)
            status = runningStatus;
        else
            throw InvalidMidiData("data byte without a status");
        if (status < 0xF0) {
            runningStatus = status;
            int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            for (std::uint8_t data : events.Take(dataBytes, "event runs past the end of the track"))
                if (data >= 0x80)
                    throw InvalidMidiData("status byte inside a channel message");
        } else if (status == 0xF0 || status == 0xF7) {
            runningStatus = 0;
            events.Take(events.VariableLength("event runs past the end of the track"),
                        "system-exclusive message runs past the end of the track");
        } else if (status == 0xFF) {
            runningStatus = 0;
            std::uint8_t type = events.U8("event runs past the end of the track");
            auto data = events.Take(events.VariableLength("event runs past the end of the track"),
                                    "meta event runs past the end of the track");
            if (type == 0x51) {
                if (data.size() != 3)
                    throw InvalidMidiData("tempo event of the wrong size");
                std::uint32_t tempo = data[0] << 16 | data[1] << 8 | data[2];
                if (tempo == 0)
                    throw InvalidMidiData("tempo of zero");
                tempos[tick] = tempo;
            }
            if (type == 0x2F)
                break;  // end of track: whatever follows in the chunk is ignored
        } else {
            throw InvalidMidiData("status byte that has no place in a MIDI file");
        }
    }
    return tick;
}

// Seconds from tick 0 to endTick; the tempo is 120 beats a minute until the first
// tempo event.
double SecondsAt(std::uint64_t endTick, int ticksPerQuarter,
                 const std::map<std::uint64_t, std::uint32_t>& tempos)
{
    double microseconds = 0;
    std::uint64_t tick = 0;
    std::uint32_t tempo = 500000;
    for (auto [changeTick, newTempo] : tempos) {
        if (changeTick >= endTick)
            break;
        microseconds += double(changeTick - tick) * tempo / ticksPerQuarter;
        tick = changeTick;
        tempo = newTempo;
    }
    microseconds += double(endTick - tick) * tempo / ticksPerQuarter;
    return microseconds / 1e6;
}

void AppendBigEndian32(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void AppendChunk(std::vector<std::uint8_t>& out, const char (&tag)[5], std::span<const std::uint8_t> body)
{
    out.insert(out.end(), tag, tag + 4);
    AppendBigEndian32(out, static_cast<std::uint32_t>(body.size()));
    out.insert(out.end(), body.begin(), body.end());
}

}  // namespace

StandardMidiFile ReadMidiData(std::span<const std::uint8_t> file)
{
    StandardMidiFile midi;
    midi.bytes = MidiReader(file).Tag("RIFF") ? UnwrapRiff(file) : file;

    MidiReader smf(midi.bytes);
    if (!smf.Tag("MThd"))
        throw InvalidMidiData("not a MIDI file");
    std::uint32_t headerSize = smf.BigEndian(4, "MIDI header cut short");
    if (headerSize < 6)
        throw InvalidMidiData("MIDI header chunk too short");
    MidiReader header(smf.Take(headerSize, "MIDI header cut short"));
    // Format, track count and division are the first 6 bytes of any header;
    // what a longer header holds after them belongs to later versions.
    AppendChunk(midi.playable, "MThd", midi.bytes.subspan(8, 6));
    midi.format = header.BigEndian(2, "MIDI header cut short");
    midi.trackCount = header.BigEndian(2, "MIDI header cut short");
    std::uint32_t division = header.BigEndian(2, "MIDI header cut short");
    // Format 2 (independent sequences) and time in SMPTE frames (top bit of the
    // division) are rare and the synthesizer does not play them.
    if (midi.format > 1)
        throw InvalidMidiData("MIDI file format other than 0 or 1");
    if (midi.trackCount == 0 || (midi.format == 0 && midi.trackCount != 1))
        throw InvalidMidiData("wrong number of tracks for the MIDI file format");
    if (division == 0 || (division & 0x8000))
        throw InvalidMidiData("MIDI time division not in ticks per quarter note");

    std::map<std::uint64_t, std::uint32_t> tempos;
    std::uint64_t endTick = 0;
    int tracksRead = 0;
    while (tracksRead < midi.trackCount) {
        if (smf.Remaining() == 0)
            throw InvalidMidiData("fewer tracks than the MIDI header says");
        bool isTrack = smf.Tag("MTrk");
        if (!isTrack)
            smf.Take(4, "MIDI chunk header cut short");
        auto body = smf.Take(smf.BigEndian(4, "MIDI chunk header cut short"),
                             "MIDI chunk runs past the end of the file");
        if (isTrack) {
            endTick = std::max(endTick, CheckTrack(body, tempos));
            AppendChunk(midi.playable, "MTrk", body);
            ++tracksRead;
        }
    }
    midi.durationSeconds = SecondsAt(endTick, int(division), tempos);
    return midi;
}
