// The real player on a private sound server that fails as a desktop's can: it
// dies in the middle of a piece, or holds still while the player is stopped.
// The player is started through a stand-in that runs it and notes how it
// ended, which its starter does not learn: the exit code of each player that
// ended by itself, and nothing for one that had to be killed.

#include "Handshake.h"
#include "PlayerProcess.h"
#include "Processes.h"
#include "SoundServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <cstdlib>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const fs::path Canyon = fs::path(MEDIA_DIR) / "Canyon.mid";

std::vector<std::string> Lines(const fs::path& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class PlayerOnSoundServer : public testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/sound_server_test.XXXXXX";
        base_ = mkdtemp(pattern);
        standIn_ = base_ / "player";
        // SIGTERM to the player's group leaves the stand-in waiting for the
        // player; SIGKILL ends both before the stand-in can note anything.
        std::ofstream(standIn_) << "#!/bin/sh\n"
                                   "trap '' TERM\n"
                                   MIDIPLAYER " \"$@\" 2>>\"$0.errors\"\n"
                                   "echo $? >>\"$0.status\"\n";
        fs::permissions(standIn_, fs::perms::owner_all);
        setenv("MIDIPLAYER_AUDIO_DRIVER", "pulseaudio", 1);
    }

    void TearDown() override
    {
        player_.reset();
        server_.reset();
        unsetenv("MIDIPLAYER_AUDIO_DRIVER");
        unsetenv("PULSE_SERVER");
        fs::remove_all(base_);
    }

    // A new server in a folder of its own, which players started from now on use.
    void StartServer(const std::string& name)
    {
        server_ = std::make_unique<SoundServer>(base_ / name);
        ASSERT_FALSE(server_->Address().empty()) << "no sound server in " << (base_ / name);
        setenv("PULSE_SERVER", server_->Address().c_str(), 1);
    }

    // Starts a player on the piece and lets it play for a while.
    void Play(std::chrono::milliseconds time)
    {
        ASSERT_EQ(PlayerProcess::Start(standIn_, Canyon, player_), S_OK);
        std::this_thread::sleep_for(time);
    }

    // The exit codes of the players that ended by themselves, in turn.
    std::vector<std::string> ExitCodes() const { return Lines(standIn_.string() + ".status"); }
    std::vector<std::string> Errors() const { return Lines(standIn_.string() + ".errors"); }

    fs::path base_;
    fs::path standIn_;
    std::unique_ptr<SoundServer> server_;
    std::unique_ptr<PlayerProcess> player_;
};

TEST_F(PlayerOnSoundServer, ServerDyingMidPieceEndsThePlayerWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("first"));
    ASSERT_NO_FATAL_FAILURE(Play(500ms));
    ASSERT_TRUE(player_->Running());

    server_->Kill();
    EXPECT_TRUE(WaitUntil([&] { return !player_->Running(); }, 5s));
    EXPECT_EQ(ReadEndReport(player_->ReportPipe()), MIDI_E_OUTPUTFAILED);
    EXPECT_EQ(ExitCodes(), std::vector<std::string>{"1"});
    const std::vector<std::string> errors = Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "midiplayer: " + Canyon.string() + ": the sound output failed while the piece played");

    // Once a server is back, the next piece plays.
    ASSERT_NO_FATAL_FAILURE(StartServer("second"));
    ASSERT_NO_FATAL_FAILURE(Play(500ms));
    EXPECT_TRUE(player_->Running());
}

TEST_F(PlayerOnSoundServer, ServerThatStopsAnsweringMidPieceEndsThePlayerWithItsReason)
{
    ASSERT_NO_FATAL_FAILURE(StartServer("server"));
    ASSERT_NO_FATAL_FAILURE(Play(500ms));
    server_->Freeze();
    pollfd ended{static_cast<int>(player_->ReportPipe()), POLLIN, 0};
    EXPECT_EQ(poll(&ended, 1, 20000), 1);
    EXPECT_EQ(ReadEndReport(player_->ReportPipe()), MIDI_E_OUTPUTSTALLED);
    EXPECT_TRUE(WaitUntil([&] { return !player_->Running(); }, 5s));
    server_->Resume();
    EXPECT_EQ(ExitCodes(), std::vector<std::string>{"1"});
}

TEST_F(PlayerOnSoundServer, StopSignalWhileTheServerDoesNotAnswerEndsThePlayerAtOnce)
{
    // The player waits for a server that has stopped answering, as it opens
    // the sound, when SIGTERM comes.
    ASSERT_NO_FATAL_FAILURE(StartServer("server"));
    server_->Freeze();
    int report[2];
    ASSERT_EQ(pipe(report), 0);
    const pid_t player = fork();
    if (player == 0) {
        dup2(report[1], 3);
        execl(MIDIPLAYER, MIDIPLAYER, "--report-fd=3", Canyon.c_str(), nullptr);
        _exit(127);
    }
    close(report[1]);
    // A progress note: the player works at its start, with the stop signals
    // blocked, and is about to wait for the server, if it does not already.
    char note = 0;
    ASSERT_EQ(read(report[0], &note, 1), 1);
    EXPECT_EQ(note, '\n');

    const auto signalled = std::chrono::steady_clock::now();
    kill(player, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(player, &status, 0), player);
    const auto took = std::chrono::steady_clock::now() - signalled;
    close(report[0]);
    server_->Resume();
    // Stopped, not ended by its limit on the sound's start ("the sound system
    // does not answer", exit code 1).
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    std::cout << "ended " << std::chrono::duration_cast<std::chrono::milliseconds>(took).count()
              << " ms after SIGTERM\n";
}

struct StopCase {
    const char* name;
    bool serverHeldStill;  // while the player is stopped
};

void PrintTo(const StopCase& stopCase, std::ostream* out)
{
    *out << stopCase.name;
}

class StopAfterPlayingAgain : public PlayerOnSoundServer, public testing::WithParamInterface<StopCase> {};

TEST_P(StopAfterPlayingAgain, EndsEachPlayerWithoutKillingIt)
{
    // As "Play" twice on one piece and then "Stop": the first player is stopped
    // for the second, which Stop ends. Each must end by itself on SIGTERM, at
    // once, whatever the sound server does with the sound it was sent.
    ASSERT_NO_FATAL_FAILURE(StartServer("server"));
    ASSERT_NO_FATAL_FAILURE(Play(300ms));
    player_.reset();
    ASSERT_NO_FATAL_FAILURE(Play(300ms));

    if (GetParam().serverHeldStill)
        server_->Freeze();
    player_.reset();
    server_->Resume();
    EXPECT_EQ(ExitCodes(), (std::vector<std::string>{"0", "0"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StopAfterPlayingAgain,
                         testing::Values(StopCase{"ServerAnswering", false}, StopCase{"ServerHeldStill", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
