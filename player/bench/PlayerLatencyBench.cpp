// How long the user waits: from "Play" (the link's call of Play) until the player
// has written its first buffer of sound, and from "Stop" until the player has
// ended; also when Play returned, that is when the player reported. The sound goes into a WAV file through the "file" driver, whose growth
// shows the first buffer; the sound font is the system's default unless
// MIDIPLAYER_SOUNDFONT names another. Prints each run and the medians.
//
//     player_latency_bench [RUNS]          (run by player/bench/latency.sh)

#include "RegisteredPlayer.h"
#include "WavFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double Milliseconds(Clock::duration time)
{
    return std::chrono::duration<double, std::milli>(time).count();
}

double Median(std::vector<double> values)
{
    std::ranges::sort(values);
    std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char* argv[])
{
    const int runs = argc > 1 ? std::atoi(argv[1]) : 20;
    char pattern[] = "/tmp/player_latency.XXXXXX";
    const fs::path folder = mkdtemp(pattern);
    const fs::path wav = folder / "sound.wav";
    setenv("MIDIPLAYER_AUDIO_DRIVER", "file", 1);
    setenv("MIDIPLAYER_AUDIO_FILE", wav.c_str(), 1);

    std::vector<double> toAnswer, toSound, toSilence;
    RegisteredPlayer player;
    for (int run = 0; run < runs; ++run) {
        fs::remove(wav);
        const auto play = Clock::now();
        if (HRESULT result = player.Play(R"(C:\WINDOWS\MEDIA\Canyon.mid)"); Failed(result)) {
            std::fprintf(stderr, "Play failed: %08X\n", static_cast<unsigned>(result));
            return 1;
        }
        toAnswer.push_back(Milliseconds(Clock::now() - play));
        // The WAV header is 44 bytes; anything beyond it is sound.
        while (GrowingFileSize(wav) <= 44 && Clock::now() - play < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        toSound.push_back(Milliseconds(Clock::now() - play));

        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto stop = Clock::now();
        player.Stop();
        toSilence.push_back(Milliseconds(Clock::now() - stop));
        std::printf("run %2d: Play returned %7.1f ms, first sound %7.1f ms, silence %6.1f ms\n", run + 1,
                    toAnswer.back(), toSound.back(), toSilence.back());
    }
    fs::remove_all(folder);
    std::printf("median of %d runs: Play returned %.1f ms, first sound %.1f ms (goal < 150), "
                "silence %.1f ms (goal < 30)\n",
                runs, Median(toAnswer), Median(toSound), Median(toSilence));
}
