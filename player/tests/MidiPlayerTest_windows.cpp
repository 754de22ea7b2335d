// The media player itself on Windows, started through the client as a link
// starts it, with FluidSynth's file driver: each fault gives the code the
// Linux player gives for it, and Stop ends the player in order, its sound file
// whole.

#include "Installation.h"
#include "PlayerProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path Player = ExecutableFolder() / "midiplayer.exe";
const fs::path Media = fs::u8path(MEDIA_DIR);

// Environment variables of the players started while it lives.
struct Environment {
    Environment(std::vector<std::pair<std::wstring, std::wstring>> variables) : variables_(std::move(variables))
    {
        for (const auto& [name, value] : variables_)
            SetEnvironmentVariableW(name.c_str(), value.c_str());
    }
    ~Environment()
    {
        for (const auto& [name, value] : variables_)
            SetEnvironmentVariableW(name.c_str(), nullptr);
    }
    std::vector<std::pair<std::wstring, std::wstring>> variables_;
};

// A folder of the test's own, with a file that is no MIDI file and a sound font
// cut short.
struct Files {
    Files() : folder(fs::temp_directory_path() / ("midiplayer-test-" + std::to_string(GetCurrentProcessId())))
    {
        fs::create_directories(folder);
        std::ofstream(folder / "Broken.mid", std::ios::binary) << "This is no MIDI file.\n";
        std::ifstream font(fs::u8path(SOUND_FONT), std::ios::binary);
        std::vector<char> start(4096);
        font.read(start.data(), start.size());
        std::ofstream(folder / "cut.sf2", std::ios::binary).write(start.data(), font.gcount());
    }
    ~Files() { fs::remove_all(folder); }
    fs::path folder;
};

std::wstring Wide(const fs::path& path)
{
    return path.wstring();
}

struct FaultCase {
    const char* name;
    fs::path file;
    std::vector<std::pair<std::wstring, std::wstring>> environment;
    HRESULT code;
};

TEST(WindowsMediaPlayer, EachFaultGivesTheCodeOfLinuxAndLeavesNoPlayer)
{
    const Files files;
    const std::wstring font = Wide(fs::u8path(SOUND_FONT));
    const std::wstring wav = Wide(files.folder / "out.wav");
    const std::vector<FaultCase> cases = {
        {"a missing file", Media / "Passport.mid", {}, HResultFromWin32(2)},
        // As on Linux, where both are ENOENT; the client tells a missing drive itself.
        {"a missing folder", files.folder / "nonexistent" / "Canyon.mid", {}, HResultFromWin32(2)},
        {"a folder", Media, {}, HResultFromWin32(5)},
        {"no MIDI file", files.folder / "Broken.mid", {}, MIDI_E_INVALIDFILE},
        {"no sound font", Media / "Canyon.mid", {{L"MIDIPLAYER_SOUNDFONT", Wide(files.folder / "none.sf2")}},
         MIDI_E_NOSOUNDFONT},
        {"a sound font cut short", Media / "Canyon.mid", {{L"MIDIPLAYER_SOUNDFONT", Wide(files.folder / "cut.sf2")}},
         MIDI_E_NOSOUNDFONT},
        {"no sound font but a MIDI file", Media / "Canyon.mid",
         {{L"MIDIPLAYER_SOUNDFONT", Wide(files.folder / "Broken.mid")}}, MIDI_E_NOSOUNDFONT},
        {"no sound device", Media / "Canyon.mid", {{L"MIDIPLAYER_AUDIO_DRIVER", L"oss"}}, MIDI_E_NOAUDIODEVICE},
    };
    for (const FaultCase& fault : cases) {
        SCOPED_TRACE(fault.name);
        std::vector<std::pair<std::wstring, std::wstring>> variables = {
            {L"MIDIPLAYER_SOUNDFONT", font}, {L"MIDIPLAYER_AUDIO_DRIVER", L"file"}, {L"MIDIPLAYER_AUDIO_FILE", wav}};
        for (const auto& [name, value] : fault.environment)
            for (auto& variable : variables)
                if (variable.first == name)
                    variable.second = value;
        const Environment environment(variables);
        std::unique_ptr<PlayerProcess> started;
        EXPECT_EQ(PlayerProcess::Start(Player, fault.file, started), fault.code);
        EXPECT_EQ(started, nullptr);
    }
}

// The 32-bit number at offset in bytes, little-endian.
std::uint32_t Number(const std::string& bytes, std::size_t offset)
{
    std::uint32_t number = 0;
    for (int i = 3; i >= 0; --i)
        number = number << 8 | static_cast<unsigned char>(bytes.at(offset + i));
    return number;
}

TEST(WindowsMediaPlayer, StopEndsThePlayerInOrderWithItsSoundFileWhole)
{
    const Files files;
    const fs::path wav = files.folder / "out.wav";
    const Environment environment({{L"MIDIPLAYER_SOUNDFONT", Wide(fs::u8path(SOUND_FONT))},
                                   {L"MIDIPLAYER_AUDIO_DRIVER", L"file"},
                                   {L"MIDIPLAYER_AUDIO_FILE", Wide(wav)}});
    std::unique_ptr<PlayerProcess> started;
    ASSERT_EQ(PlayerProcess::Start(Player, Media / "Canyon.mid", started), S_OK);
    HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(started->Id()));
    ASSERT_NE(process, nullptr);
    started.reset();  // Stop, and wait for the player

    // A player killed after StopLimit ends with 1, and leaves the file's header
    // as it was at the start: the sizes of an empty file.
    DWORD code = STILL_ACTIVE;
    EXPECT_EQ(WaitForSingleObject(process, 0), WAIT_OBJECT_0);
    GetExitCodeProcess(process, &code);
    CloseHandle(process);
    EXPECT_EQ(code, 0u);
    std::ifstream file(wav, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 44u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(Number(bytes, 4), bytes.size() - 8);
}

}  // namespace
