// The music-piece player through its real widgets, with the link object and the
// media player that a user has: each "Play" starts a midiplayer process, whose
// "file" sound driver writes what the user would hear into a WAV file.

#include "Unit1.h"

#include "Application.h"
#include "ErrorBox.h"
#include "MusicplayUser.h"
#include "OleLoad.h"
#include "Processes.h"
#include "RegisteredPlayer.h"
#include "SoundServer.h"
#include "WavFile.h"
#include "WidgetTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const char* const PieceFiles[] = {"Solvane's Fur Amarin.rmi", "Canyon.mid", "Trelisk's Symphony No. 40.rmi"};

// Stereo 16-bit samples at 44100 Hz behind a 44-byte header.
std::uintmax_t WavBytesFor(std::chrono::milliseconds time)
{
    return 44 + 44100 * 4 * time.count() / 1000;
}

// The players this test process has started and not yet reaped.
std::set<pid_t> Players()
{
    return ChildProcesses(getpid(), "midiplayer");
}

class PlaybackTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        OleInitialize(nullptr);
        UseRegisteredPlayer();
        char pattern[] = "/tmp/musicplay_playback.XXXXXX";
        base_ = mkdtemp(pattern);
        // A drive C: on which "Canyon.mid" is missing.
        const fs::path media = base_ / "drive/WINDOWS/MEDIA";
        fs::create_directories(media);
        for (const char* piece : {PieceFiles[0], PieceFiles[2]})
            fs::copy_file(fs::path(MEDIA_DIR) / piece, media / piece);
        std::ofstream(base_ / "empty-alsa.conf");
    }

    static void TearDownTestSuite()
    {
        fs::remove_all(base_);
        RegisterLinkPlayer(nullptr);
        OleUninitialize();
    }

    void SetUp() override
    {
        setenv("MIDIPLAYER_AUDIO_DRIVER", "file", 1);
        form = std::make_unique<TForm1>();
        form->Handle()->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form->Handle()));
    }

    void TearDown() override
    {
        // Destroying the form discards the links, which ends their players.
        form.reset();
        EXPECT_EQ(Players(), std::set<pid_t>{});
        for (const char* name : {"WINDOWS_DRIVE_C", "MIDIPLAYER_AUDIO_DRIVER", "MIDIPLAYER_AUDIO_FILE", "PULSE_SERVER",
                                 "ALSA_CONFIG_PATH", "SDL_AUDIODRIVER"})
            unsetenv(name);
    }

    // Players started from now on write into this file of the temporary folder.
    fs::path SendSoundTo(const std::string& name)
    {
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ranges::replace(test, '/', '-');
        const fs::path wav = base_ / (test + "-" + name);
        setenv("MIDIPLAYER_AUDIO_FILE", wav.c_str(), 1);
        return wav;
    }

    // Chooses a piece and clicks "Play", which must show no box and start one
    // player; returns that player, or 0 when there was not exactly one.
    pid_t Play(int index)
    {
        SelectPiece(*form, index);
        const std::set<pid_t> before = Players();
        EXPECT_EQ(ClickAndReadBox(form->cbListen->Handle()), QString());
        std::set<pid_t> started;
        std::ranges::set_difference(Players(), before, std::inserter(started, started.end()));
        EXPECT_EQ(started.size(), 1u);
        return started.size() == 1 ? *started.begin() : 0;
    }

    std::unique_ptr<TForm1> form;
    static fs::path base_;
};

fs::path PlaybackTest::base_;

TEST_F(PlaybackTest, PlayWithNothingChosenStartsNoPlayer)
{
    EXPECT_EQ(ClickAndReadBox(form->cbListen->Handle()), QString());
    QTest::mouseClick(form->ComboBox1->Handle()->lineEdit(), Qt::LeftButton);
    TypeText(form->ComboBox1->Handle()->lineEdit(), "Canyon");
    EXPECT_EQ(ClickAndReadBox(form->cbListen->Handle()), QString());
    EXPECT_EQ(Players(), std::set<pid_t>{});
}

class EachPiece : public PlaybackTest, public testing::WithParamInterface<int> {};

TEST_P(EachPiece, PlaysAudiblyUntilStopped)
{
    const fs::path wav = SendSoundTo("piece.wav");
    const pid_t player = Play(GetParam());
    ASSERT_NE(player, 0);
    const std::vector<std::string> command = CommandLine(player);
    ASSERT_FALSE(command.empty());
    EXPECT_EQ(fs::path(command.back()).filename(), PieceFiles[GetParam()]);

    ASSERT_TRUE(WaitUntil([&] { return GrowingFileSize(wav) > WavBytesFor(1000ms); }));
    // Music, not silence: above -40 dB of full scale.
    EXPECT_GT(ReadWav(wav).Rms(), 0.01);

    EXPECT_EQ(ClickAndReadBox(form->cbStop->Handle()), QString());
    EXPECT_TRUE(Gone(player));
    const std::uintmax_t sizeAtStop = GrowingFileSize(wav);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(GrowingFileSize(wav), sizeAtStop);
}

INSTANTIATE_TEST_SUITE_P(Pieces, EachPiece, testing::Values(0, 1, 2), [](const auto& info) {
    return std::string(PieceFiles[info.param]).substr(0, 6);
});

TEST_F(PlaybackTest, ASecondPiecePlaysAlongsideAndPlayingAgainRestarts)
{
    const fs::path solvaneWav = SendSoundTo("solvane.wav");
    const pid_t solvane = Play(0);
    const fs::path canyonWav = SendSoundTo("canyon.wav");
    const pid_t canyon = Play(1);
    ASSERT_NE(solvane, 0);
    ASSERT_NE(canyon, 0);
    EXPECT_EQ(Players(), (std::set<pid_t>{solvane, canyon}));
    const std::uintmax_t solvaneSize = GrowingFileSize(solvaneWav);
    const std::uintmax_t canyonSize = GrowingFileSize(canyonWav);
    EXPECT_TRUE(WaitUntil([&] {
        return GrowingFileSize(solvaneWav) > solvaneSize + WavBytesFor(200ms) &&
               GrowingFileSize(canyonWav) > canyonSize + WavBytesFor(200ms);
    }));

    const fs::path againWav = SendSoundTo("canyon-again.wav");
    const pid_t again = Play(1);
    EXPECT_NE(again, canyon);
    EXPECT_TRUE(Gone(canyon));
    EXPECT_EQ(Players(), (std::set<pid_t>{solvane, again}));
    EXPECT_TRUE(WaitUntil([&] { return GrowingFileSize(againWav) > WavBytesFor(200ms); }));
}

TEST_F(PlaybackTest, AMissingPieceShowsTheReportAndTheOthersPlayOn)
{
    setenv("WINDOWS_DRIVE_C", (base_ / "drive").c_str(), 1);
    SendSoundTo("piece.wav");
    SelectPiece(*form, 1);
    EXPECT_EQ(ClickAndReadBox(form->cbListen->Handle()), QString("The system cannot find the file specified."));
    // The box's caption, which ClickAndReadBox compares with the title: the
    // executable's name by the title rule.
    EXPECT_EQ(Application->Title(), "musicplay_playback_test");
    EXPECT_EQ(Players(), std::set<pid_t>{});

    SendSoundTo("solvane.wav");
    const pid_t solvane = Play(0);
    SendSoundTo("trelisk.wav");
    const pid_t trelisk = Play(2);
    EXPECT_EQ(Players(), (std::set<pid_t>{solvane, trelisk}));
    EXPECT_EQ(ClickAndReadBox(form->cbStop->Handle()), QString());
    EXPECT_EQ(Players(), std::set<pid_t>{});
}

TEST_F(PlaybackTest, NoSoundDeviceShowsTheReportAndTheWindowAnswers)
{
    // The usual drivers in turn, each with nothing to play on: no sound server,
    // no ALSA device, no SDL sound.
    unsetenv("MIDIPLAYER_AUDIO_DRIVER");
    setenv("PULSE_SERVER", ("unix:" + (base_ / "no-pulse-server").string()).c_str(), 1);
    setenv("ALSA_CONFIG_PATH", (base_ / "empty-alsa.conf").c_str(), 1);
    setenv("SDL_AUDIODRIVER", "none", 1);
    SelectPiece(*form, 0);
    // The player's own report, not the starter's "no answer in time".
    EXPECT_EQ(ClickAndReadBox(form->cbListen->Handle()),
              QString("No sound device could be opened to play the MIDI file."));
    EXPECT_EQ(Players(), std::set<pid_t>{});

    SelectPiece(*form, 2);
    EXPECT_EQ(form->ComboBox1->ItemIndex(), 2);
    EXPECT_EQ(ClickAndReadBox(form->cbStop->Handle()), QString());
}

// How the music stops by itself while a piece plays, and the player's word for
// it in the box that follows.
struct StopByItselfCase {
    const char* name;
    bool onSoundServer;  // a sound server of the test's own, else into a WAV file
    std::function<void(SoundServer* server, pid_t player)> stop;  // server: null without one
    const char* shown;
};

void PrintTo(const StopByItselfCase& stopCase, std::ostream* out)
{
    *out << stopCase.name;
}

class MusicStopsByItself : public PlaybackTest, public testing::WithParamInterface<StopByItselfCase> {};

TEST_P(MusicStopsByItself, TheBoxSaysWhyAndTheButtonsGoOnWorking)
{
    std::unique_ptr<SoundServer> server;
    if (GetParam().onSoundServer) {
        server = std::make_unique<SoundServer>(base_ / GetParam().name);
        ASSERT_FALSE(server->Address().empty());
        setenv("MIDIPLAYER_AUDIO_DRIVER", "pulseaudio", 1);
        setenv("PULSE_SERVER", server->Address().c_str(), 1);
    } else {
        SendSoundTo("piece.wav");
    }
    const pid_t player = Play(1);
    ASSERT_NE(player, 0);

    // The window waits in its message loop, as for the user's next click.
    bool shown = false;
    QWidget* owner = nullptr;
    const auto box = CaptureMessageBox(
        [&] {
            GetParam().stop(server.get(), player);
            QTest::qWaitFor([&] { return shown; }, 20000);
        },
        [&](ErrorBox& box) {
            shown = true;
            owner = box.parentWidget();
        });
    ASSERT_TRUE(box.has_value()) << "no box";
    EXPECT_EQ(box->text, QString(GetParam().shown));
    EXPECT_EQ(box->title, QString::fromStdString(Application->Title()));
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_EQ(owner, form->Handle());
    EXPECT_TRUE(WaitUntil([&] { return Gone(player); }));

    // The next piece plays on a server that answers.
    if (server) {
        server = std::make_unique<SoundServer>(base_ / (std::string(GetParam().name) + "-again"));
        ASSERT_FALSE(server->Address().empty());
        setenv("PULSE_SERVER", server->Address().c_str(), 1);
    }
    EXPECT_EQ(ClickAndReadBox(form->cbStop->Handle()), QString());
    const pid_t again = Play(1);
    ASSERT_NE(again, 0);
    EXPECT_FALSE(Gone(again));
    EXPECT_EQ(ClickAndReadBox(form->cbStop->Handle()), QString());
    EXPECT_TRUE(Gone(again));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MusicStopsByItself,
    testing::Values(
        StopByItselfCase{"PlayerKilled", false, [](SoundServer*, pid_t player) { kill(player, SIGKILL); },
                         "The MIDI player ended before the end of the piece."},
        StopByItselfCase{"ServerDied", true, [](SoundServer* server, pid_t) { server->Kill(); },
                         "The sound device failed while the MIDI file played."},
        StopByItselfCase{"ServerStopsAnswering", true, [](SoundServer* server, pid_t) { server->Freeze(); },
                         "The sound device stopped taking sound while the MIDI file played."}),
    [](const auto& info) { return info.param.name; });

} // namespace
