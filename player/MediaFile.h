#pragma once
// Reads a whole media file into memory. MIDI files are small: one larger than
// MaxMediaFileSize is taken for something that is no MIDI file.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr std::size_t MaxMediaFileSize = 16 * 1024 * 1024;

// Throws PlayerError with the system's code for what went wrong: the file not
// found (2), a folder or a file without read permission (5, access denied), a
// read error (30); MIDI_E_INVALIDFILE for a file larger than MaxMediaFileSize.
std::vector<std::uint8_t> ReadMediaFile(const std::string& path);
