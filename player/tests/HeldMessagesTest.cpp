// What the player holds back of its libraries' messages, and what it shows when
// it fails: each case runs in a child process, whose standard error
// HeldMessages takes over, and whose real standard error is a file.

#include "HeldMessages.h"

#include <fluidsynth.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Runs messages in a child whose standard error is a fresh file; returns the
// file's lines.
std::vector<std::string> LinesShown(void (*messages)())
{
    char path[] = "/tmp/held_messages_test.XXXXXX";
    const int file = mkstemp(path);
    EXPECT_GE(file, 0);
    const pid_t child = fork();
    if (child == 0) {
        dup2(file, STDERR_FILENO);
        messages();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    close(file);
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    unlink(path);
    return lines;
}

TEST(HeldMessages, FollowThePlayersOwnMessageWhenItFails)
{
    const std::vector<std::string> lines = LinesShown([] {
        HeldMessages messages;
        fluid_log(FLUID_ERR, "Ringbuffer full, try increasing synth.polyphony!");
        fluid_log(FLUID_INFO, "Using PulseAudio driver");
        dprintf(STDERR_FILENO, "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default\n\ncut short");
        messages.Fail("Canyon.mid: no audio driver could be opened");
    });
    const std::vector<std::string> expected = {
        "midiplayer: Canyon.mid: no audio driver could be opened",
        "midiplayer: synthesizer: Ringbuffer full, try increasing synth.polyphony!",
        "midiplayer: ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default",
        "midiplayer: cut short",
    };
    EXPECT_EQ(lines, expected);
}

TEST(HeldMessages, MillionsOfComplaintsAreCutAtTheLimit)
{
    // As a synthesizer complains of each of 5.6 M notes, and a library writes on
    // its own besides.
    const std::vector<std::string> lines = LinesShown([] {
        HeldMessages messages;
        for (int i = 0; i < 200'000; ++i)
            fluid_log(FLUID_ERR, "Ringbuffer full, try increasing synth.polyphony!");
        for (int i = 0; i < 200'000; ++i)
            dprintf(STDERR_FILENO, "a library's own line\n");
        messages.Fail("Chords.mid: the sound system does not answer");
    });
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front(), "midiplayer: Chords.mid: the sound system does not answer");
    EXPECT_EQ(lines[1], "midiplayer: synthesizer: Ringbuffer full, try increasing synth.polyphony!");
    EXPECT_EQ(lines.back(), "midiplayer: (later messages left out)");
    std::size_t shown = 0;
    for (const std::string& line : lines)
        shown += line.size() + 1;
    // The held lines, each with its mark, and the two of the player's own.
    EXPECT_LT(shown, 2 * HeldMessages::HeldLimit);
    EXPECT_GT(shown, HeldMessages::HeldLimit);
}

TEST(HeldMessages, NoneOnceDropped)
{
    const std::vector<std::string> lines = LinesShown([] {
        HeldMessages messages;
        fluid_log(FLUID_ERR, "before");
        messages.Drop();
        fluid_log(FLUID_ERR, "after");
        dprintf(STDERR_FILENO, "a library's own line\n");
    });
    EXPECT_EQ(lines, std::vector<std::string>{});
}

}  // namespace
