// The real player on a private sound server that fails as a desktop's can: it
// dies in the middle of a piece, or holds still while the player is stopped.
// The player is started through a stand-in that runs it and notes how it
// ended, which its starter does not learn: the exit code of each player that
// ended by itself, and nothing for one that had to be killed.

#include "PlayerProcess.h"
#include "Processes.h"
#include "SoundServer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <cstdlib>
#include <filesystem>
#include <fstream>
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
    EXPECT_EQ(ExitCodes(), std::vector<std::string>{"1"});
    const std::vector<std::string> errors = Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "midiplayer: " + Canyon.string() + ": the sound output failed while the piece played");

    // Once a server is back, the next piece plays.
    ASSERT_NO_FATAL_FAILURE(StartServer("second"));
    ASSERT_NO_FATAL_FAILURE(Play(500ms));
    EXPECT_TRUE(player_->Running());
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
