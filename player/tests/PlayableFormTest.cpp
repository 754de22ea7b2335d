// What the synthesizer plays, rendered offline: a plain file as it is, sample for
// sample as its tracks merged into one; a file in another form only merged. Each
// stored piece's merged form sounds as the file itself.

#include "MidiData.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// The synthesizer's player on the bytes of a standard MIDI file, its clock the
// samples rendered, until it has played the last event; the left channel.
std::vector<float> Render(std::span<const std::uint8_t> smf)
{
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings(new_fluid_settings(),
                                                                                delete_fluid_settings);
    fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth(new_fluid_synth(settings.get()),
                                                                       delete_fluid_synth);
    std::vector<float> left;
    if (fluid_synth_sfload(synth.get(), "/usr/share/sounds/sf2/default-GM.sf2", 1) == FLUID_FAILED)
        return left;
    std::unique_ptr<fluid_player_t, decltype(&delete_fluid_player)> player(new_fluid_player(synth.get()),
                                                                          delete_fluid_player);
    fluid_player_add_mem(player.get(), smf.data(), smf.size());
    fluid_player_play(player.get());
    float block[64], right[64];
    while (fluid_player_get_status(player.get()) == FLUID_PLAYER_PLAYING) {
        fluid_synth_write_float(synth.get(), 64, block, 0, 1, right, 0, 1);
        left.insert(left.end(), block, block + 64);
    }
    return left;
}

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Big32(std::uint32_t v)
{
    return {Bytes::value_type(v >> 24), Bytes::value_type(v >> 16), Bytes::value_type(v >> 8), Bytes::value_type(v)};
}

Bytes Chunk(const char* tag, const Bytes& body)
{
    return Bytes(tag, tag + 4) + Big32(body.size()) + body;
}

Bytes Header(int tracks, const Bytes& more = {})
{
    return Chunk("MThd", Bytes{0, 1, Bytes::value_type(tracks >> 8), Bytes::value_type(tracks), 0, 96} + more);
}

}  // namespace

TEST(PlainFile, IsPlayedAsItIsAndNoOtherIs)
{
    // Two tracks, each an instrument and a few notes, at 96 ticks a quarter.
    const auto notes = [](std::uint8_t channel, std::uint8_t key, const Bytes& end) {
        Bytes events = {0x00, std::uint8_t(0xC0 | channel), std::uint8_t(channel * 8)};
        for (std::uint8_t i = 0; i < 4; ++i)
            events = events + Bytes{0x00, std::uint8_t(0x90 | channel), std::uint8_t(key + i), 100,
                                    0x30, std::uint8_t(0x80 | channel), std::uint8_t(key + i), 0};
        return events + end;
    };
    const Bytes end = {0x00, 0xFF, 0x2F, 0x00};
    const Bytes first = Chunk("MTrk", notes(0, 60, end)), second = Chunk("MTrk", notes(1, 67, end));
    const Bytes foreign = Chunk("XFIH", {9, 9});
    const auto manyTracks = [&](int count) {
        Bytes file = Header(count);
        for (int k = 0; k < count; ++k)
            file = file + Chunk("MTrk", notes(k % 16, 40 + k % 48, end));
        return file;
    };
    struct Case {
        const char* name;
        Bytes file;
    };
    for (const auto& [name, file] :
         {Case{"plain", Header(2) + first + second},
          Case{"chunk after the tracks", Header(2) + first + second + foreign},
          Case{"track without an end", Header(2) + first + Chunk("MTrk", notes(1, 67, {}))},
          Case{"bytes after an end", Header(2) + Chunk("MTrk", notes(0, 60, end) + Bytes{0x00, 0x90, 72, 100}) +
                                         second},
          Case{"most tracks", manyTracks(MostPlainTracks)},
          Case{"one track more", manyTracks(MostPlainTracks + 1)},
          Case{"header of 8 bytes", Header(2, {0, 0}) + first + second},
          Case{"chunk before a track", Header(2) + foreign + first + second},
          Case{"chunk between the tracks", Header(2) + first + foreign + second},
          Case{"end that holds data", Header(2) + first + Chunk("MTrk", notes(1, 67, {0x00, 0xFF, 0x2F, 0x01, 0x05}))}}) {
        const StandardMidiFile midi = ReadMidiData(file);
        const std::vector<float> merged = Render(MergedTracks(midi));
        ASSERT_GT(merged.size(), 44100u) << name;
        EXPECT_GT(*std::max_element(merged.begin(), merged.end()), 0.01f) << name;
        EXPECT_EQ(Render(midi.bytes) == merged, midi.plain) << name;
    }
}

class StoredPiecePlayable : public testing::TestWithParam<const char*> {};

TEST_P(StoredPiecePlayable, SoundsAsTheFileItself)
{
    std::ifstream in(std::string(MEDIA_DIR) + "/" + GetParam(), std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
    const StandardMidiFile midi = ReadMidiData(file);
    ASSERT_GT(midi.trackCount, 1);
    const std::vector<float> own = Render(midi.bytes);
    ASSERT_GT(own.size(), 44100u * 30);  // half a minute at least
    EXPECT_TRUE(midi.plain);
    EXPECT_TRUE(own == Render(MergedTracks(midi)));
}

INSTANTIATE_TEST_SUITE_P(Pieces, StoredPiecePlayable,
                         testing::Values("Solvane's Fur Amarin.rmi", "Canyon.mid", "Trelisk's Symphony No. 40.rmi"),
                         [](const auto& info) { return std::string(info.param).substr(0, 6); });
