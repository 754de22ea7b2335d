#include "MidiData.h"

#include "ByteReader.h"

#include <algorithm>
#include <limits>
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

// One event of a track, with its time counted from the start of the track.
struct TrackEvent {
    std::uint64_t tick = 0;
    std::uint8_t status = 0;  // also when the file leaves it to running status
    // The bytes after the status as the file holds them: the data bytes of a
    // channel message; the length and bytes of a system-exclusive message; the
    // type, length and bytes of a meta event.
    std::span<const std::uint8_t> rest;
    std::uint32_t tempo = 0;  // of a tempo change: microseconds per quarter note
};

// Reads one track's events in order, each checked; stops at the end-of-track
// event (whatever follows it in the chunk is ignored) or at the chunk's end.
class TrackReader {
public:
    explicit TrackReader(std::span<const std::uint8_t> track) : events_(track) {}

    // The next event into event, or false at the end of the track. Then
    // EndTick() is the tick of the end-of-track event, or of the last event
    // when there is none.
    bool Next(TrackEvent& event)
    {
        if (ended_ || events_.AtEnd())
            return false;
        tick_ += events_.VariableLength("event time runs past the end of the track");
        // Running status: a data byte where a status was due repeats the last
        // channel message's status, so 90 3C 40 00 3E 40 is two note-ons.
        std::uint8_t status = events_.Peek("event runs past the end of the track");
        if (status >= 0x80)
            events_.U8("event runs past the end of the track");
        else if (runningStatus_ != 0)
            status = runningStatus_;
        else
            throw InvalidMidiData("data byte without a status");
        const std::size_t start = events_.Position();
        std::uint32_t tempo = 0;
        if (status < 0xF0) {
            runningStatus_ = status;
            int dataBytes = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 1 : 2;
            for (std::uint8_t data : events_.Take(dataBytes, "event runs past the end of the track"))
                if (data >= 0x80)
                    throw InvalidMidiData("status byte inside a channel message");
        } else if (status == 0xF0 || status == 0xF7) {
            runningStatus_ = 0;
            events_.Take(events_.VariableLength("event runs past the end of the track"),
                         "system-exclusive message runs past the end of the track");
        } else if (status == 0xFF) {
            runningStatus_ = 0;
            std::uint8_t type = events_.U8("event runs past the end of the track");
            auto data = events_.Take(events_.VariableLength("event runs past the end of the track"),
                                     "meta event runs past the end of the track");
            if (type == 0x51) {
                if (data.size() != 3)
                    throw InvalidMidiData("tempo event of the wrong size");
                tempo = data[0] << 16 | data[1] << 8 | data[2];
                if (tempo == 0)
                    throw InvalidMidiData("tempo of zero");
            }
            if (type == 0x2F) {
                ended_ = true;
                endHoldsData_ = !data.empty();
                return false;
            }
        } else {
            throw InvalidMidiData("status byte that has no place in a MIDI file");
        }
        event = {tick_, status, events_.FieldAt(start, events_.Position() - start), tempo};
        return true;
    }

    std::uint64_t EndTick() const { return tick_; }

    // The end-of-track event that ended the track holds data (FF 2F 01 05),
    // which some readers refuse.
    bool EndHoldsData() const { return endHoldsData_; }

private:
    MidiReader events_;
    std::uint64_t tick_ = 0;
    std::uint8_t runningStatus_ = 0;
    bool ended_ = false;
    bool endHoldsData_ = false;
};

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

// Writes one track's events into a buffer sized once, for the most they can
// take: an event takes at most one byte more than in the track it comes from
// (its status, where that track left it to running status), and at least two
// bytes there, so the merged events take at most one and a half times the
// tracks' bytes; the one end-of-track event takes at most 7.
class TrackWriter {
public:
    TrackWriter(std::vector<std::uint8_t>& out, std::size_t trackBytes) : out_(out), start_(out.size())
    {
        out_.resize(start_ + trackBytes + trackBytes / 2 + 7);
        at_ = out_.data() + start_;
    }

    // Channel messages take running status where the message before has the same
    // status.
    void Event(std::uint32_t delta, std::uint8_t status, std::span<const std::uint8_t> rest)
    {
        VariableLength(delta);
        if (status != runningStatus_)
            *at_++ = status;
        runningStatus_ = status < 0xF0 ? status : 0;
        for (std::uint8_t byte : rest)
            *at_++ = byte;
    }

    // The end-of-track event; the buffer keeps the bytes written.
    void End(std::uint32_t delta)
    {
        VariableLength(delta);
        for (std::uint8_t byte : {0xFF, 0x2F, 0x00})
            *at_++ = byte;
        out_.resize(at_ - out_.data());
    }

private:
    // A MIDI variable-length number: 480 is 83 60.
    void VariableLength(std::uint32_t value)
    {
        std::uint8_t groups[5];
        int count = 0;
        do {
            groups[count++] = value & 0x7F;
            value >>= 7;
        } while (value != 0);
        while (count > 1)
            *at_++ = groups[--count] | 0x80;
        *at_++ = groups[0];
    }

    std::vector<std::uint8_t>& out_;
    const std::size_t start_;
    std::uint8_t* at_;
    std::uint8_t runningStatus_ = 0;
};

// The tracks by the time of their next event; among equal times the earlier
// track comes first. A tree of losers (a tournament): each leaf is a track,
// each inner node keeps the track that lost the match played there, and the
// winner, the track to play next, is kept apart. When the winner's next event
// comes, its track plays again only the matches on its way up to the root, one
// for each level of the tree, against the losers kept there.
//
//     next event of track    0: 60   1: 0   2: 0   3: 90
//
//                    winner 1
//                       2              (losers kept at the inner nodes)
//                 0           3
//     tracks:   0    1     2     3
class DueTracks {
public:
    static constexpr std::uint64_t Ended = std::numeric_limits<std::uint64_t>::max();

    // The times of each track's first event, Ended for a track without events.
    explicit DueTracks(const std::vector<std::uint64_t>& ticks) : losers_(ticks.size())
    {
        // Played from the leaves up: winners[node] won the matches below node.
        // The leaves are at the number of tracks and after; with one track, its
        // leaf is the root.
        const std::size_t count = ticks.size();
        std::vector<Due> winners(2 * count);
        for (std::size_t track = 0; track < count; ++track)
            winners[count + track] = {ticks[track], track};
        for (std::size_t node = count - 1; node >= 1; --node) {
            const Due& left = winners[2 * node];
            const Due& right = winners[2 * node + 1];
            const bool leftWins = Before(left, right);
            winners[node] = leftWins ? left : right;
            losers_[node] = leftWins ? right : left;
        }
        winner_ = winners[1];
    }

    bool AllEnded() const { return winner_.tick == Ended; }
    std::size_t Next() const { return winner_.track; }

    // The next track's next event is at tick (Ended when it has none).
    void Delay(std::uint64_t tick)
    {
        Due moving{tick, winner_.track};
        for (std::size_t node = (losers_.size() + moving.track) / 2; node >= 1; node /= 2)
            if (Before(losers_[node], moving))
                std::swap(losers_[node], moving);
        winner_ = moving;
    }

private:
    struct Due {
        std::uint64_t tick;  // of the track's next event
        std::size_t track;
    };
    static bool Before(const Due& a, const Due& b)
    {
        return a.tick < b.tick || (a.tick == b.tick && a.track < b.track);
    }

    std::vector<Due> losers_;  // by inner node, 1 to the number of tracks - 1
    Due winner_{};
};

// Writes the events of all tracks to out as the events of one track, in the
// order of their times; at the same time, the events of an earlier track come
// first, and those of one track keep their order. The one end-of-track event is
// at the end of the longest track. One pass over the tracks: each event is read
// once and written once, in its place.
//
//     track 1: 0 C0 05    60 90 3C 40          merged: 0 C0 05  0 C1 07  60 90 3C 40
//     track 2: 0 C1 07    60 91 3E 40    ->            0 91 3E 40  60 FF 2F 00
//                         60 FF 2F 00
//
// Each time between two merged events is at most that between the later one
// and the event before it in its own track, so it fits in a variable-length
// number.
void MergeTracks(const std::vector<std::span<const std::uint8_t>>& tracks, std::vector<std::uint8_t>& out)
{
    std::size_t trackBytes = 0;
    for (std::span<const std::uint8_t> track : tracks)
        trackBytes += track.size();
    std::vector<TrackReader> readers(tracks.begin(), tracks.end());
    std::vector<TrackEvent> next(tracks.size());
    std::vector<std::uint64_t> firstTicks(tracks.size());
    std::uint64_t endTick = 0;
    const auto readNext = [&](std::size_t track) {
        if (readers[track].Next(next[track]))
            return next[track].tick;
        endTick = std::max(endTick, readers[track].EndTick());
        return DueTracks::Ended;
    };
    for (std::size_t track = 0; track < tracks.size(); ++track)
        firstTicks[track] = readNext(track);
    DueTracks due(firstTicks);

    TrackWriter writer(out, trackBytes);
    std::uint64_t tick = 0;
    while (!due.AllEnded()) {
        const TrackEvent& event = next[due.Next()];
        writer.Event(static_cast<std::uint32_t>(event.tick - tick), event.status, event.rest);
        tick = event.tick;
        due.Delay(readNext(due.Next()));
    }
    writer.End(static_cast<std::uint32_t>(endTick - tick));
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
    midi.format = header.BigEndian(2, "MIDI header cut short");
    midi.trackCount = header.BigEndian(2, "MIDI header cut short");
    midi.ticksPerQuarter = header.BigEndian(2, "MIDI header cut short");
    // Format 2 (independent sequences) and time in SMPTE frames (top bit of the
    // division) are rare and the synthesizer does not play them.
    if (midi.format > 1)
        throw InvalidMidiData("MIDI file format other than 0 or 1");
    if (midi.trackCount == 0 || (midi.format == 0 && midi.trackCount != 1))
        throw InvalidMidiData("wrong number of tracks for the MIDI file format");
    if (midi.ticksPerQuarter == 0 || (midi.ticksPerQuarter & 0x8000))
        throw InvalidMidiData("MIDI time division not in ticks per quarter note");
    midi.plain = headerSize == 6 && midi.trackCount <= MostPlainTracks;

    while (midi.tracks.size() < std::size_t(midi.trackCount)) {
        if (smf.Remaining() == 0)
            throw InvalidMidiData("fewer tracks than the MIDI header says");
        bool isTrack = smf.Tag("MTrk");
        if (!isTrack)
            smf.Take(4, "MIDI chunk header cut short");
        auto body = smf.Take(smf.BigEndian(4, "MIDI chunk header cut short"),
                             "MIDI chunk runs past the end of the file");
        if (isTrack)
            midi.tracks.push_back(body);
        else
            midi.plain = false;
    }

    // Every event checked, one track after the other; the tempo changes of all
    // the tracks gathered on the way. At the same tick, a later track's tempo
    // counts, as it comes later when the tracks play together.
    std::map<std::uint64_t, std::uint32_t> tempos;
    std::uint64_t endTick = 0;
    for (std::span<const std::uint8_t> track : midi.tracks) {
        TrackReader reader(track);
        TrackEvent event;
        while (reader.Next(event))
            if (event.tempo != 0)
                tempos[event.tick] = event.tempo;
        endTick = std::max(endTick, reader.EndTick());
        if (reader.EndHoldsData())
            midi.plain = false;
    }
    midi.durationSeconds = SecondsAt(endTick, midi.ticksPerQuarter, tempos);
    return midi;
}

std::vector<std::uint8_t> MergedTracks(const StandardMidiFile& midi)
{
    // A header of format 0, one track and the file's division, then the tracks
    // merged into one, written in place; the track's size is known at the end.
    std::vector<std::uint8_t> merged;
    const std::uint8_t header[] = {0, 0, 0, 1, std::uint8_t(midi.ticksPerQuarter >> 8),
                                   std::uint8_t(midi.ticksPerQuarter)};
    AppendChunk(merged, "MThd", header);
    AppendChunk(merged, "MTrk", {});
    const std::size_t trackStart = merged.size();
    MergeTracks(midi.tracks, merged);
    const std::uint32_t trackSize = static_cast<std::uint32_t>(merged.size() - trackStart);
    for (int i = 0; i < 4; ++i)
        merged[trackStart - 4 + i] = static_cast<std::uint8_t>(trackSize >> (24 - 8 * i));
    return merged;
}
