// The playable form of each stored piece, its tracks merged into one, played by
// the synthesizer itself: rendered offline, every sample is the same as the
// file's own.

#include "MidiData.h"

#include <fluidsynth.h>
#include <gtest/gtest.h>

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

}  // namespace

class StoredPiecePlayable : public testing::TestWithParam<const char*> {};

TEST_P(StoredPiecePlayable, SoundsAsTheFileItself)
{
    std::ifstream in(std::string(MEDIA_DIR) + "/" + GetParam(), std::ios::binary);
    const std::vector<std::uint8_t> file(std::istreambuf_iterator<char>(in), {});
    const StandardMidiFile midi = ReadMidiData(file);
    ASSERT_GT(midi.trackCount, 1);
    const std::vector<float> own = Render(midi.bytes);
    ASSERT_GT(own.size(), 44100u * 30);  // half a minute at least
    EXPECT_TRUE(own == Render(midi.playable));
}

INSTANTIATE_TEST_SUITE_P(Pieces, StoredPiecePlayable,
                         testing::Values("Solvane's Fur Amarin.rmi", "Canyon.mid", "Trelisk's Symphony No. 40.rmi"),
                         [](const auto& info) { return std::string(info.param).substr(0, 6); });
