// The built music-piece player as a process, with pieces playing when it ends:
// through "End" or its close box it ends with 0 and has ended its players;
// killed, its players end too. Its user is played by the preloaded scripted user
// (tests/ScriptedUser.cpp), and this test adopts the players that the program
// leaves behind, so that it can see them end.

#include "Processes.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <vector>

namespace {

class ProgramEndTest : public testing::Test {
protected:
    // Orphaned players come to this process instead of to the system's first one.
    static void SetUpTestSuite() { prctl(PR_SET_CHILD_SUBREAPER, 1); }
    static void TearDownTestSuite() { prctl(PR_SET_CHILD_SUBREAPER, 0); }

    // Starts the program, which plays pieces and then does what then says (a step
    // of the script, or nothing); returns the players it printed.
    std::vector<pid_t> Start(const char* pieces, const char* then)
    {
        // Each piece from the list, by "Play", its player writing its own WAV file.
        QStringList script;
        for (const QString& piece : QString(pieces).split(' ', Qt::SkipEmptyParts))
            script << "env MIDIPLAYER_AUDIO_FILE " + runtimeDir_.filePath("piece-" + piece + ".wav")
                   << "item ComboBox1 " + piece << "click cbListen";
        script << "players" << then;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("XDG_RUNTIME_DIR", runtimeDir_.path());
        environment.insert("LD_PRELOAD", SCRIPTED_USER_MODULE);
        environment.insert("MIDIPLAYER_AUDIO_DRIVER", "file");
        environment.insert("SCRIPTED_USER", script.join('|'));
        program_.setProcessEnvironment(environment);
        program_.start(MUSICPLAY, {});
        std::vector<pid_t> players;
        while (!program_.canReadLine() && program_.waitForReadyRead(30000)) {
        }
        const QString line = QString::fromUtf8(program_.readLine()).trimmed();
        EXPECT_TRUE(line.startsWith("players:")) << line.toStdString();
        for (const QString& player : line.section(':', 1).split(' ', Qt::SkipEmptyParts))
            players.push_back(player.toInt());
        return players;
    }

    // Ends and reaps whatever player is still there, so that no test leaves one.
    void TearDown() override
    {
        program_.kill();
        program_.waitForFinished();
        for (pid_t player : ChildProcesses(getpid(), "midiplayer")) {
            kill(player, SIGKILL);
            waitpid(player, nullptr, 0);
        }
    }

    QTemporaryDir runtimeDir_;
    QProcess program_;
};

// The two ways a user ends the program, as steps of the script.
struct Ending {
    const char* name;
    const char* step;
};

const Ending endings[] = {{"End", "click cbEnd"}, {"CloseBox", "close"}};

void PrintTo(const Ending& ending, std::ostream* out)
{
    *out << ending.name;
}

class EndingWhilePlaying : public ProgramEndTest, public testing::WithParamInterface<Ending> {};

TEST_P(EndingWhilePlaying, EndsWithZeroAndLeavesNoPlayer)
{
    const std::vector<pid_t> players = Start("0 1", GetParam().step);
    ASSERT_EQ(players.size(), 2u);
    ASSERT_TRUE(program_.waitForFinished(30000));
    EXPECT_EQ(program_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program_.exitCode(), 0);
    EXPECT_EQ(program_.readAll(), QByteArray());
    for (pid_t player : players)
        EXPECT_TRUE(Gone(player)) << player;
}

INSTANTIATE_TEST_SUITE_P(Ways, EndingWhilePlaying, testing::ValuesIn(endings),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgramEndTest, KillingTheProgramEndsItsPlayers)
{
    const std::vector<pid_t> players = Start("0 2", "");
    ASSERT_EQ(players.size(), 2u);
    program_.kill();
    ASSERT_TRUE(program_.waitForFinished(30000));
    for (pid_t player : players) {
        int status = 0;
        EXPECT_TRUE(WaitUntil([&] { return waitpid(player, &status, WNOHANG) == player; })) << player;
        // Told to end by the system when the program went, and ended in order.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
}

} // namespace
