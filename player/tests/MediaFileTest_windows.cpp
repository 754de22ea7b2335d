// What only Windows has: a file another program holds locked, and devices by
// their reserved names.

#include "MediaFile.h"
#include "PlayerError.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace {

HRESULT ReadFault(const std::string& path)
{
    try {
        ReadMediaFile(path);
    } catch (const PlayerError& error) {
        return error.Code();
    }
    return S_OK;
}

TEST(MediaFileOnWindows, ALockedFileCannotBeReadAndADeviceIsNoMidiFile)
{
    const std::filesystem::path locked = std::filesystem::temp_directory_path() / "media_file_test-locked.mid";
    HANDLE holder = CreateFileW(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    EXPECT_EQ(ReadFault(locked.string()), HResultFromWin32(30));
    CloseHandle(holder);
    EXPECT_EQ(ReadFault(locked.string()), S_OK);  // an empty file, once it is free
    std::filesystem::remove(locked);

    EXPECT_EQ(ReadFault("NUL"), MIDI_E_INVALIDFILE);
}

}  // namespace
