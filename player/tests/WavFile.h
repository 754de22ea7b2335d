#pragma once
// Reads the WAV files that the player's "file" driver writes: 16-bit integer or
// 32-bit float samples. A file whose writer was stopped before it could complete
// the header still reads: its samples run to the end of the file.

#include <cstdint>
#include <string>
#include <vector>

struct WavSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<double> samples;  // interleaved, full scale is 1.0
    std::uint32_t declaredDataBytes = 0;  // as the header says; 0 when never completed

    double Seconds() const;
    // Root mean square of all samples, 0 for silence, about 0.7 for a full-scale sine.
    double Rms() const;
};

// Throws std::runtime_error when the file is no WAV file of that kind.
WavSound ReadWav(const std::string& path);

// The size of a file that a player may still be writing; 0 while it does not exist.
std::uintmax_t GrowingFileSize(const std::string& path);
