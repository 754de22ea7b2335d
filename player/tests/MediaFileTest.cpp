// The media player's reading of a piece: the same code and words on both
// systems for the same fault, and the bytes as they are.

#include "MediaFile.h"
#include "PlayerError.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path FromUtf8(const std::string& text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}

std::string Utf8(const fs::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

class MediaFileTest : public testing::Test {
protected:
    void SetUp() override
    {
        folder_ = fs::temp_directory_path() / ("media_file_test-" + std::to_string(testing::UnitTest::GetInstance()->random_seed()));
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "A folder.mid");
    }
    void TearDown() override { fs::remove_all(folder_); }

    // The path as the player gets it, in UTF-8.
    std::string Path(const std::string& name) const { return Utf8(folder_ / FromUtf8(name)); }

    fs::path folder_;
};

TEST_F(MediaFileTest, AFaultGivesItsCodeAndWords)
{
    std::ofstream(FromUtf8(Path("Too large.mid")), std::ios::binary) << "MThd";
    fs::resize_file(FromUtf8(Path("Too large.mid")), MaxMediaFileSize + 1);
    struct Case {
        const char* name;
        HRESULT code;
        const char* words;
    };
    for (const Case& c : {Case{"Missing.mid", HResultFromWin32(2), "the file does not exist"},
                          Case{"No folder/Missing.mid", HResultFromWin32(2), "the file does not exist"},
                          Case{"A folder.mid", HResultFromWin32(5), "the path names a folder"},
                          Case{"Too large.mid", MIDI_E_INVALIDFILE, "not a MIDI file: too large or not a plain file"}}) {
        try {
            ReadMediaFile(Path(c.name));
            ADD_FAILURE() << c.name << " was read";
        } catch (const PlayerError& error) {
            EXPECT_EQ(error.Code(), c.code) << c.name;
            EXPECT_STREQ(error.what(), c.words) << c.name;
        }
    }
}

TEST_F(MediaFileTest, ReadsTheBytesAsTheyAreUnderAnyName)
{
    const std::string bytes("MThd\0\0\0\x06\r\n\x1a\xff", 12);
    for (const std::string name : {"Canyon.mid", "a b 'c' & d.mid", "Σόλβανη.rmi", "Empty.mid"}) {
        const std::string content = name == "Empty.mid" ? std::string() : bytes;
        std::ofstream(FromUtf8(Path(name)), std::ios::binary) << content;
        const std::vector<std::uint8_t> read = ReadMediaFile(Path(name));
        EXPECT_EQ(std::string(read.begin(), read.end()), content) << name;
    }
}

}  // namespace
