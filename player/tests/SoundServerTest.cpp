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
        player_ = base_ / "player";
        // SIGTERM to the player's group leaves the stand-in waiting for the
        // player; SIGKILL ends both before the stand-in can note anything.
        std::ofstream(player_) << "#!/bin/sh\n"
                                  "trap '' TERM\n"
                                  MIDIPLAYER " \"$@\" 2>>\"$0.errors\"\n"
                                  "echo $? >>\"$0.status\"\n";
        fs::permissions(player_, fs::perms::owner_all);
        setenv("MIDIPLAYER_AUDIO_DRIVER", "pulseaudio", 1);
    }

    void TearDown() override
    {
        unsetenv("MIDIPLAYER_AUDIO_DRIVER");
        unsetenv("PULSE_SERVER");
        fs::remove_all(base_);
    }

    // A new server in a folder of its own, which players started from now on use.
    std::unique_ptr<SoundServer> StartServer(const std::string& name)
    {
        auto server = std::make_unique<SoundServer>(base_ / name);
        setenv("PULSE_SERVER", server->Address().c_str(), 1);
        return server;
    }

    HRESULT Play(std::unique_ptr<PlayerProcess>& player) { return PlayerProcess::Start(player_, Canyon, player); }

    // The exit codes of the players that ended by themselves, in turn.
    std::vector<std::string> ExitCodes() const { return Lines(player_.string() + ".status"); }
    std::vector<std::string> Errors() const { return Lines(player_.string() + ".errors"); }

    fs::path base_;
    fs::path player_;
};

TEST_F(PlayerOnSoundServer, ServerDyingMidPieceEndsThePlayerWithItsReason)
{
    auto server = StartServer("first");
    ASSERT_FALSE(server->Address().empty());
    std::unique_ptr<PlayerProcess> player;
    ASSERT_EQ(Play(player), S_OK);
    std::this_thread::sleep_for(500ms);
    ASSERT_TRUE(player->Running());

    server->Kill();
    EXPECT_TRUE(WaitUntil([&] { return !player->Running(); }, 5s));
    EXPECT_EQ(ExitCodes(), std::vector<std::string>{"1"});
    const std::vector<std::string> errors = Errors();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors[0], "midiplayer: " + Canyon.string() + ": the sound output failed while the piece played");

    // Once a server is back, the next piece plays.
    server = StartServer("second");
    ASSERT_EQ(Play(player), S_OK);
    std::this_thread::sleep_for(500ms);
    EXPECT_TRUE(player->Running());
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
    auto server = StartServer("server");
    ASSERT_FALSE(server->Address().empty());
    std::unique_ptr<PlayerProcess> player;
    ASSERT_EQ(Play(player), S_OK);
    std::this_thread::sleep_for(300ms);
    player.reset();
    ASSERT_EQ(Play(player), S_OK);
    std::this_thread::sleep_for(300ms);

    if (GetParam().serverHeldStill)
        server->Freeze();
    player.reset();
    server->Resume();
    EXPECT_EQ(ExitCodes(), (std::vector<std::string>{"0", "0"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, StopAfterPlayingAgain,
                         testing::Values(StopCase{"ServerAnswering", false}, StopCase{"ServerHeldStill", true}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
