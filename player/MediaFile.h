#pragma once
// Reads a whole media file into memory. MIDI files are small: one larger than
// MaxMediaFileSize is taken for something that is no MIDI file.
//
// The limit also bounds the player's memory. While a piece plays, the
// synthesizer holds a copy of its bytes and a list of its events at about 48
// bytes an event, where a file spends 2 to 4 bytes on most events. Measured peaks
// of the whole player (player/bench/memory.py): 29 MB with Canyon.mid, 277 MB
// with a 15 MB file of notes of 3 bytes (16 MB for each MB of the file, as the
// synthesizer's own player), 429 MB at the limit with events of 2 bytes, the
// smallest there are.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t MaxMediaFileSize = 16 * 1024 * 1024;

// Throws PlayerError with the system's code for what went wrong: the file not
// found (2), a folder or a file without read permission (5, access denied), a
// read error (30); MIDI_E_INVALIDFILE for a file larger than MaxMediaFileSize.
std::vector<std::uint8_t> ReadMediaFile(const std::string& path);
