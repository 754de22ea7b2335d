#include "WavFile.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

std::uint32_t Little(const std::vector<char>& bytes, std::size_t at, int size)
{
    if (at + size > bytes.size())
        throw std::runtime_error("WAV file cut short");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

double WavSound::Seconds() const
{
    return channels && sampleRate ? double(samples.size()) / channels / sampleRate : 0;
}

double WavSound::Rms() const
{
    double sum = 0;
    for (double sample : samples)
        sum += sample * sample;
    return samples.empty() ? 0 : std::sqrt(sum / samples.size());
}

WavSound ReadWav(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes(std::istreambuf_iterator<char>(in), {});
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error("not a WAV file: " + path);

    WavSound sound;
    int format = 0, bits = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::uint32_t size = Little(bytes, at + 4, 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            format = Little(bytes, at + 8, 2);
            sound.channels = Little(bytes, at + 10, 2);
            sound.sampleRate = Little(bytes, at + 12, 4);
            bits = Little(bytes, at + 22, 2);
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            sound.declaredDataBytes = size;
            std::size_t end = size == 0 || at + 8 + size > bytes.size() ? bytes.size() : at + 8 + size;
            for (std::size_t s = at + 8; s + bits / 8 <= end; s += bits / 8) {
                if (format == 1 && bits == 16)
                    sound.samples.push_back(std::int16_t(Little(bytes, s, 2)) / 32768.0);
                else if (format == 3 && bits == 32) {
                    std::uint32_t raw = Little(bytes, s, 4);
                    float value;
                    std::memcpy(&value, &raw, 4);
                    sound.samples.push_back(value);
                } else
                    throw std::runtime_error("WAV sample format not read here: " + path);
            }
            return sound;
        }
        at += 8 + size + size % 2;
    }
    throw std::runtime_error("WAV file without samples: " + path);
}

std::uintmax_t GrowingFileSize(const std::string& path)
{
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}
