#include "MidiData.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

namespace {

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
Bytes Big32(std::uint32_t v) { return {Bytes::value_type(v >> 24), Bytes::value_type(v >> 16), Bytes::value_type(v >> 8), Bytes::value_type(v)}; }
Bytes Little32(std::uint32_t v) { return {Bytes::value_type(v), Bytes::value_type(v >> 8), Bytes::value_type(v >> 16), Bytes::value_type(v >> 24)}; }

Bytes Header(int format, int tracks, int division)
{
    return Text("MThd") + Big32(6) +
           Bytes{0, Bytes::value_type(format), Bytes::value_type(tracks >> 8), Bytes::value_type(tracks),
                 Bytes::value_type(division >> 8), Bytes::value_type(division)};
}

// 7 bits a byte, the high bit set on all but the last: 300 is 82 2C.
Bytes VariableLength(std::uint32_t value)
{
    Bytes bytes = {std::uint8_t(value & 0x7F)};
    for (value >>= 7; value != 0; value >>= 7)
        bytes.insert(bytes.begin(), std::uint8_t(0x80 | (value & 0x7F)));
    return bytes;
}

Bytes Track(const Bytes& events) { return Text("MTrk") + Big32(events.size()) + events; }

const Bytes EndOfTrack = {0x00, 0xFF, 0x2F, 0x00};
// One quarter note of middle C at 96 ticks a quarter: 0.5 s at the default tempo.
const Bytes OneNote = Bytes{0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0} + EndOfTrack;

Bytes Smf(const Bytes& events) { return Header(0, 1, 96) + Track(events); }

Bytes Rmid(const Bytes& chunks) { return Text("RIFF") + Little32(4 + chunks.size()) + Text("RMID") + chunks; }
Bytes Chunk(const std::string& id, const Bytes& body)
{
    return Text(id) + Little32(body.size()) + body + (body.size() % 2 ? Bytes{0} : Bytes{});
}

Bytes FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(MidiData, StandardFileIsTakenWhole)
{
    Bytes file = Smf(OneNote);
    StandardMidiFile midi = ReadMidiData(file);
    EXPECT_EQ(midi.bytes.data(), file.data());
    EXPECT_EQ(midi.bytes.size(), file.size());
    EXPECT_EQ(midi.format, 0);
    EXPECT_EQ(midi.trackCount, 1);
    EXPECT_DOUBLE_EQ(midi.durationSeconds, 0.5);
}

TEST(MidiData, RiffFileGivesItsDataChunk)
{
    // An odd-sized chunk with its pad byte before the data chunk, and the data
    // chunk odd-sized itself.
    Bytes smf = Smf(OneNote + Bytes{});
    Bytes oddSmf = smf + Bytes{0x42};  // bytes after the last track are allowed
    Bytes file = Rmid(Chunk("LIST", {1, 2, 3}) + Chunk("data", oddSmf));
    StandardMidiFile midi = ReadMidiData(file);
    ASSERT_EQ(midi.bytes.size(), oddSmf.size());
    EXPECT_TRUE(std::equal(midi.bytes.begin(), midi.bytes.end(), oddSmf.begin()));
    EXPECT_EQ(midi.bytes.data(), file.data() + 12 + 12 + 8);
}

TEST(MidiData, DurationFollowsTempoChangesAcrossTracks)
{
    // 48 ticks at 120 beats a minute (0.25 s), 48 at 240 (0.125 s), then 192
    // at 60 (2 s). The tempo at 96 sits in the first track; the one at 48, which
    // comes before it, and the last note sit in the second.
    Bytes tempoTrack = Bytes{0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40} + EndOfTrack;
    Bytes noteTrack = Bytes{0x00, 0x90, 60, 100, 0x30, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90,
                            0x81, 0x70, 0x80, 60, 0} + EndOfTrack;  // 288 ticks
    StandardMidiFile midi = ReadMidiData(Header(1, 2, 96) + Track(tempoTrack) + Track(noteTrack));
    EXPECT_EQ(midi.format, 1);
    EXPECT_EQ(midi.trackCount, 2);
    EXPECT_DOUBLE_EQ(midi.durationSeconds, 2.375);
}

TEST(MidiData, RunningStatusAndForeignChunksAreRead)
{
    // Two note-ons under one status byte, a program change (one data byte), a
    // system-exclusive message; an unknown chunk between header and track.
    Bytes events = Bytes{0x00, 0x90, 60, 100, 0x00, 64, 100, 0x00, 0xC0, 5,
                         0x00, 0xF0, 0x03, 0x7E, 0x7F, 0xF7, 0x60, 0x80, 60, 0, 0x00, 64, 0} +
                   EndOfTrack;
    Bytes file = Header(0, 1, 96) + Text("XFIH") + Big32(2) + Bytes{9, 9} + Track(events);
    EXPECT_DOUBLE_EQ(ReadMidiData(file).durationSeconds, 0.5);
}

TEST(MidiData, PlainFilesAndTheMergedForm)
{
    struct Case {
        const char* name;
        Bytes file;
        bool plain;
    };
    Bytes second = Bytes{0x00, 0xC0, 5} + EndOfTrack;
    Bytes plain = Header(1, 2, 96) + Track(OneNote) + Track(second);
    Bytes longHeader = Text("MThd") + Big32(8) + Bytes{0, 1, 0, 2, 0, 96, 0x7F, 0x7F};
    Bytes endWithData = Bytes{0x00, 0xC0, 5, 0x00, 0xFF, 0x2F, 0x01, 0x05};
    // The note-on and the program change at 0, the note-off at 96.
    Bytes merged = Header(0, 1, 96) + Track({0x00, 0x90, 60, 100, 0x00, 0xC0, 5, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00});
    for (const auto& [name, file, isPlain] :
         {Case{"plain", plain, true},
          Case{"bytes after the last track", plain + Text("MTrk") + Bytes{0, 0}, true},
          Case{"a chunk of another kind after the last track", plain + Text("XFKM") + Big32(0), true},
          Case{"a track without an end, one with bytes after its end",
               Header(1, 2, 96) + Track(OneNote + Bytes{0x00, 0x90, 64, 100}) + Track({0x00, 0xC0, 5}), true},
          Case{"RIFF MIDI file", Rmid(Chunk("data", plain)), true},
          Case{"header of 8 bytes", longHeader + Track(OneNote) + Track(second), false},
          Case{"a chunk of another kind before a track", Header(1, 2, 96) + Track(OneNote) + Text("XFKM") + Big32(0) +
                                                             Track(second), false},
          Case{"an end of track that holds data", Header(1, 2, 96) + Track(OneNote) + Track(endWithData), false}}) {
        const StandardMidiFile midi = ReadMidiData(file);
        EXPECT_EQ(midi.plain, isPlain) << name;
        EXPECT_EQ(MergedTracks(midi), merged) << name;
    }
}

TEST(MidiData, MorePlainTracksThanTheMostArePlainNoLonger)
{
    for (int count : {MostPlainTracks, MostPlainTracks + 1}) {
        Bytes file = Header(1, count, 96);
        for (int k = 0; k < count; ++k)
            file = file + Track(OneNote);
        EXPECT_EQ(ReadMidiData(file).plain, count == MostPlainTracks) << count << " tracks";
    }
}

struct MergeCase {
    const char* name;
    std::vector<Bytes> tracks;  // the events of each
    Bytes merged;               // the events of the one track of the playable form
};

void PrintTo(const MergeCase& mergeCase, std::ostream* out)
{
    *out << mergeCase.name;
}

class TracksMerged : public testing::TestWithParam<MergeCase> {};

TEST_P(TracksMerged, KeepEveryEventAtItsTime)
{
    Bytes file = Header(1, GetParam().tracks.size(), 96);
    for (const Bytes& events : GetParam().tracks)
        file = file + Track(events);
    StandardMidiFile midi = ReadMidiData(file);
    const Bytes merged = MergedTracks(midi);
    EXPECT_EQ(merged, Header(0, 1, 96) + Track(GetParam().merged));
    // The merged form is a plain file of its own, of the same length in time,
    // and its own merged form.
    StandardMidiFile again = ReadMidiData(merged);
    EXPECT_TRUE(again.plain);
    EXPECT_EQ(again.durationSeconds, midi.durationSeconds);
    EXPECT_EQ(MergedTracks(again), merged);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TracksMerged,
    testing::Values(
        // Notes at 0 and 96 in the first track (the second under running
        // status), at 48 and 144 in the second: each time is counted from the
        // event before it in the merged track, and a status that differs from
        // the one before is written out.
        MergeCase{"Interleaved",
                  {{0x00, 0x90, 60, 64, 0x60, 62, 64, 0x60, 0xFF, 0x2F, 0x00},
                   {0x30, 0x91, 64, 64, 0x60, 64, 0, 0x00, 0xFF, 0x2F, 0x00}},
                  {0x00, 0x90, 60, 64, 0x30, 0x91, 64, 64, 0x30, 0x90, 62, 64, 0x30, 0x91, 64, 0, 0x30, 0xFF, 0x2F, 0x00}},
        // At the same time the earlier track comes first; the same status in
        // the next track goes under running status.
        MergeCase{"SameTime",
                  {{0x00, 0x90, 60, 64, 0x00, 0xFF, 0x2F, 0x00}, {0x00, 0x90, 62, 64, 0x00, 0xFF, 0x2F, 0x00}},
                  {0x00, 0x90, 60, 64, 0x00, 62, 64, 0x00, 0xFF, 0x2F, 0x00}},
        // Meta events and system-exclusive messages are kept as they are, and
        // the channel message after one has its status written out.
        MergeCase{"MetaAndSystemExclusive",
                  {{0x00, 0xFF, 0x03, 0x01, 'A', 0x00, 0x90, 60, 64, 0x60, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40,
                    0x00, 0xFF, 0x2F, 0x00},
                   {0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}},
                  {0x00, 0xFF, 0x03, 0x01, 'A', 0x00, 0x90, 60, 64, 0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x60, 0xFF, 0x51, 0x03,
                   0x0F, 0x42, 0x40, 0x00, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00}},
        // One end of track, where the longest track ends: here the empty time
        // that the first track's end of track holds after its last note. What
        // follows an end of track is no part of the track; a track may end
        // without one.
        MergeCase{"EndOfTheLongestTrack",
                  {{0x00, 0x90, 60, 64, 0x83, 0x60, 0xFF, 0x2F, 0x00, 0x00, 0x80, 60, 0},
                   {0x60, 0x80, 60, 0},
                   {0x00, 0xFF, 0x2F, 0x00}},
                  {0x00, 0x90, 60, 64, 0x60, 0x80, 60, 0, 0x83, 0x00, 0xFF, 0x2F, 0x00}},
        // The longest time a track can give, 0x0FFFFFFF ticks, with the events of
        // another track within it: the times are what is left of it.
        MergeCase{"LongestTime",
                  {{0xFF, 0xFF, 0xFF, 0x7F, 0x90, 60, 64, 0x00, 0xFF, 0x2F, 0x00},
                   {0x00, 0x91, 62, 64, 0x83, 0x60, 0x81, 62, 0, 0x00, 0xFF, 0x2F, 0x00}},
                  {0x00, 0x91, 62, 64, 0x83, 0x60, 0x81, 62, 0, 0xFF, 0xFF, 0xFC, 0x1F, 0x90, 60, 64,
                   0x00, 0xFF, 0x2F, 0x00}}),
    [](const auto& info) { return info.param.name; });

TEST(MidiData, ManyTracksMergeInTimeOrder)
{
    // More tracks than a byte counts, track k with one note-on at tick 300 - k:
    // merged, the note-ons come from the last track to the first, a tick apart.
    const int count = 300;
    const auto note = [](int track) { return std::uint8_t(track % 128); };
    Bytes file = Header(1, count, 96);
    for (int k = 0; k < count; ++k)
        file = file + Track(VariableLength(count - k) + Bytes{0x90, note(k), 64} + EndOfTrack);
    Bytes merged = {0x01, 0x90, note(count - 1), 64};
    for (int k = count - 2; k >= 0; --k)
        merged = merged + Bytes{0x01, note(k), 64};
    EXPECT_EQ(MergedTracks(ReadMidiData(file)), Header(0, 1, 96) + Track(merged + EndOfTrack));
}

struct BrokenCase {
    const char* name;
    Bytes file;
    const char* message;
};

// Names the case in test listings and failure messages instead of dumping its bytes.
void PrintTo(const BrokenCase& brokenCase, std::ostream* out)
{
    *out << brokenCase.name;
}

class BrokenMidiData : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenMidiData, IsRefusedWithItsReason)
{
    try {
        ReadMidiData(GetParam().file);
        FAIL() << "accepted";
    } catch (const InvalidMidiData& error) {
        EXPECT_STREQ(error.what(), GetParam().message);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenMidiData,
    testing::Values(
        BrokenCase{"Empty", {}, "not a MIDI file"},
        BrokenCase{"OtherFile", Text("GIF89a........"), "not a MIDI file"},
        BrokenCase{"HeaderTooShort", Text("MThd") + Big32(5) + Bytes{0, 0, 0, 1, 0}, "MIDI header chunk too short"},
        BrokenCase{"HeaderCut", Text("MThd") + Big32(6) + Bytes{0, 0, 0}, "MIDI header cut short"},
        BrokenCase{"Format2", Header(2, 1, 96) + Track(OneNote), "MIDI file format other than 0 or 1"},
        BrokenCase{"Format0TwoTracks", Header(0, 2, 96) + Track(OneNote) + Track(OneNote),
                   "wrong number of tracks for the MIDI file format"},
        BrokenCase{"NoTracks", Header(1, 0, 96), "wrong number of tracks for the MIDI file format"},
        BrokenCase{"SmpteDivision", Header(0, 1, 0xE728) + Track(OneNote),
                   "MIDI time division not in ticks per quarter note"},
        BrokenCase{"ZeroDivision", Header(0, 1, 0) + Track(OneNote), "MIDI time division not in ticks per quarter note"},
        BrokenCase{"TrackMissing", Header(1, 2, 96) + Track(OneNote), "fewer tracks than the MIDI header says"},
        BrokenCase{"TrackLengthTooLong", Header(0, 1, 96) + Text("MTrk") + Big32(100) + OneNote,
                   "MIDI chunk runs past the end of the file"},
        BrokenCase{"TrackLengthHuge", Header(0, 1, 96) + Text("MTrk") + Big32(0xFFFFFFFF) + OneNote,
                   "MIDI chunk runs past the end of the file"},
        BrokenCase{"ChannelMessageCut", Smf({0x00, 0x90, 60}), "event runs past the end of the track"},
        BrokenCase{"DataByteFirst", Smf(Bytes{0x00, 60, 100} + EndOfTrack), "data byte without a status"},
        BrokenCase{"RunningStatusAfterMeta",
                   Smf(Bytes{0x00, 0x90, 60, 100, 0x00, 0xFF, 0x01, 0x00, 0x00, 62, 100} + EndOfTrack),
                   "data byte without a status"},
        BrokenCase{"StatusInsideMessage", Smf(Bytes{0x00, 0x90, 60, 0x90} + EndOfTrack),
                   "status byte inside a channel message"},
        BrokenCase{"TimeTooLong", Smf(Bytes{0x81, 0x81, 0x81, 0x81, 0x01, 0x90, 60, 100} + EndOfTrack),
                   "variable-length number longer than four bytes"},
        BrokenCase{"TimeCut", Smf({0x81}), "event time runs past the end of the track"},
        BrokenCase{"SysExTooLong", Smf(Bytes{0x00, 0xF0, 0x20, 0x7E} + EndOfTrack),
                   "system-exclusive message runs past the end of the track"},
        BrokenCase{"MetaTooLong", Smf({0x00, 0xFF, 0x01, 0x40, 'a'}), "meta event runs past the end of the track"},
        BrokenCase{"TempoWrongSize", Smf(Bytes{0x00, 0xFF, 0x51, 0x02, 0x07, 0xA1} + EndOfTrack),
                   "tempo event of the wrong size"},
        BrokenCase{"TempoZero", Smf(Bytes{0x00, 0xFF, 0x51, 0x03, 0, 0, 0} + EndOfTrack), "tempo of zero"},
        BrokenCase{"RealTimeByte", Smf(Bytes{0x00, 0xF8} + EndOfTrack), "status byte that has no place in a MIDI file"},
        BrokenCase{"RiffCut", Text("RIFF") + Bytes{1, 0}, "RIFF header cut short"},
        BrokenCase{"RiffSizeTooLong", Text("RIFF") + Little32(1000) + Text("RMID") + Chunk("data", Smf(OneNote)),
                   "RIFF chunk runs past the end of the file"},
        BrokenCase{"RiffWave", Text("RIFF") + Little32(4) + Text("WAVE"), "RIFF file that is not a RIFF MIDI file"},
        BrokenCase{"RiffNoData", Rmid(Chunk("LIST", {1, 2})), "RIFF MIDI file without a data chunk"},
        BrokenCase{"RiffDataTooLong", Rmid(Text("data") + Little32(0x7FFFFFF0) + Smf(OneNote)),
                   "RIFF chunk runs past the end of its parent"},
        BrokenCase{"RiffChunkHeaderCut", Rmid(Text("dat")), "RIFF chunk header cut short"},
        BrokenCase{"RiffDataNotMidi", Rmid(Chunk("data", Text("MTrk"))), "not a MIDI file"}),
    [](const auto& info) { return info.param.name; });

class StoredPiece : public testing::TestWithParam<const char*> {};

TEST_P(StoredPiece, IsValidMidiOfHalfAMinuteToAMinute)
{
    Bytes file = FileBytes(std::string(MEDIA_DIR) + "/" + GetParam());
    ASSERT_FALSE(file.empty());
    StandardMidiFile midi = ReadMidiData(file);
    bool riff = std::string(GetParam()).ends_with(".rmi");
    EXPECT_EQ(midi.bytes.data() != file.data(), riff);
    EXPECT_EQ(midi.format, 1);
    EXPECT_GE(midi.durationSeconds, 30);
    EXPECT_LE(midi.durationSeconds, 60);
}

TEST_P(StoredPiece, EveryCutCopyIsRefused)
{
    // Each prefix leaves a chunk shorter than its stated length; none may be read
    // past its end or taken for music.
    Bytes file = FileBytes(std::string(MEDIA_DIR) + "/" + GetParam());
    for (std::size_t size = 0; size < file.size(); ++size)
        EXPECT_THROW(ReadMidiData(std::span(file.data(), size)), InvalidMidiData) << "cut at " << size;
}

INSTANTIATE_TEST_SUITE_P(Pieces, StoredPiece,
                         testing::Values("Solvane's Fur Amarin.rmi", "Canyon.mid", "Trelisk's Symphony No. 40.rmi"),
                         [](const auto& info) { return std::string(info.param).substr(0, 6); });
