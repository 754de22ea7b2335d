#include "FluidSystem.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::filesystem::path PathOf(const char* utf8)
{
    const std::string bytes(utf8);
    return std::filesystem::path(std::u8string(bytes.begin(), bytes.end()));
}

}  // namespace

std::int64_t FileSize(const char* path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(PathOf(path), error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

// Windows has no FIFOs in its file system; a device has a name of its own
// (\\.\..., or NUL, CON), which is no regular file either.
bool IsPlainFile(const char* path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(PathOf(path), error);
}

// FluidSynth's own loader reads the font here, through its C library file.
void AddSoundFontLoader(fluid_settings_t*, fluid_synth_t*) {}

// The Windows build of FluidSynth has no OpenMP: its checks run on one thread.
void CheckSamplesOnOneThread() {}

SdlAudio::SdlAudio() : started(false) {}

SdlAudio::~SdlAudio() = default;
