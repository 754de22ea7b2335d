#pragma once
// The music data of a media file, checked before a synthesizer sees it. Two kinds
// of file hold MIDI music:
//
//   a standard MIDI file      "MThd" header chunk, then one "MTrk" chunk per track
//   a RIFF MIDI file (.rmi)   "RIFF" size "RMID", then chunks; its "data" chunk
//                             holds a whole standard MIDI file
//
//   52 49 46 46  xx xx xx xx  52 4D 49 44  64 61 74 61  nn nn nn nn  4D 54 68 64 ...
//   "RIFF"       size (LE)    "RMID"       "data"       size (LE)    "MThd" ...
//
// RIFF numbers are little-endian, MIDI numbers big-endian. Every length read from
// the file is checked against the bytes that are really there; a file that breaks
// the format raises InvalidMidiData and nothing reads past its end.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

class InvalidMidiData : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The most tracks a plain file holds: FluidSynth's player plays a file of 128 or
// more tracks silent.
constexpr int MostPlainTracks = 127;

struct StandardMidiFile {
    // The bytes of the standard MIDI file, inside the buffer that was given.
    std::span<const std::uint8_t> bytes;
    // The bodies of its track chunks, in order, inside bytes.
    std::vector<std::span<const std::uint8_t>> tracks;
    int format = 0;             // 0: one track; 1: tracks played together
    int trackCount = 0;
    int ticksPerQuarter = 0;
    double durationSeconds = 0; // from the start to the last event, tempo changes included
    // The file is in the form that the simplest readers take (FluidSynth's among
    // them), which they play as its music: a header chunk of 6 bytes, then the
    // header's tracks, each chunk right after the one before, at most
    // MostPlainTracks of them, no end-of-track event that holds data. A reader
    // that takes only this form is given a file in any other as MergedTracks.
    //
    //     MThd 00000008 0001 0002 0060 0000    header of 8 bytes: not plain
    //     XFIH 00000002 0909                   a chunk before a track: not plain
    //     MTrk ... MTrk ...
    bool plain = false;
};

// Finds the standard MIDI file in a media file's bytes (unwrapping a RIFF MIDI file),
// checks every chunk and event of it and measures its length in time.
StandardMidiFile ReadMidiData(std::span<const std::uint8_t> file);

// The same music in the plainest form the format has, a plain file of one track:
// a header chunk of 6 bytes for format 0, then one track chunk that holds the
// events of all the tracks in the order of their times, each at its time; no
// chunks of other kinds, nothing after the track. For a file that ReadMidiData
// has read, while the bytes it was read from are still there.
//
//     MThd 00000008 0001 0002 0060 0000    MThd 00000006 0000 0001 0060
//     XFIH 00000002 0909                -> MTrk (both tracks' events)
//     MTrk ... MTrk ...
std::vector<std::uint8_t> MergedTracks(const StandardMidiFile& midi);
