// Players started through the client as a program starts them, with the "file"
// sound driver: what the user would hear lands in a WAV file per test.

#include "Handshake.h"
#include "MediaFile.h"
#include "Processes.h"
#include "RegisteredPlayer.h"
#include "SoundServer.h"
#include "WavFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <pty.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

const std::string Canyon = R"(C:\WINDOWS\MEDIA\Canyon.mid)";

bool NoChildLeft()
{
    return waitpid(-1, nullptr, WNOHANG) < 0 && errno == ECHILD;
}

// Stereo 16-bit samples at 44100 Hz behind a 44-byte header.
std::uintmax_t WavBytesFor(std::chrono::milliseconds time)
{
    return 44 + 44100 * 4 * time.count() / 1000;
}

// The loudness of a stretch of a stereo sound at 44.1 kHz, from and to in seconds.
double RmsBetween(const WavSound& sound, double from, double to)
{
    WavSound part = sound;
    const auto at = [&](double seconds) {
        return sound.samples.begin() + std::min(std::ptrdiff_t(seconds * 44100) * 2, std::ptrdiff_t(sound.samples.size()));
    };
    part.samples.assign(at(from), at(to));
    return part.Rms();
}

// A drive C: in a temporary folder with the three pieces and a few more files;
// the environment sends the players' sound into WAV files there.
class PlayerTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        char pattern[] = "/tmp/player_test.XXXXXX";
        base_ = mkdtemp(pattern);
        fs::path media = base_ / "drive/WINDOWS/MEDIA";
        fs::create_directories(media);
        for (const auto& piece : fs::directory_iterator(MEDIA_DIR))
            fs::copy_file(piece.path(), media / piece.path().filename());
        // A quarter note at 120 beats a minute: the piece is over after half a second.
        const unsigned char shortPiece[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                            'M', 'T', 'r', 'k', 0, 0, 0, 12, 0x00, 0x90, 60, 100,
                                            0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
        std::ofstream(media / "Short.mid", std::ios::binary).write(reinterpret_cast<const char*>(shortPiece),
                                                                     sizeof shortPiece);
        // An organ note that is never released: it would sound for ever.
        const unsigned char hangingNote[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                                             'M', 'T', 'r', 'k', 0, 0, 0, 11, 0x00, 0xC0, 19,
                                             0x00, 0x90, 60, 100, 0x60, 0xFF, 0x2F, 0x00};
        std::ofstream(media / "Hanging.mid", std::ios::binary).write(reinterpret_cast<const char*>(hangingNote),
                                                                       sizeof hangingNote);
        // Valid files in forms that the synthesizer's own reader refuses: a header
        // chunk longer than 6 bytes, a chunk of an unknown kind before the track,
        // more tracks than it holds (128).
        const std::vector<unsigned char> note = {'M', 'T', 'r', 'k', 0, 0, 0, 12, 0x00, 0x90, 60, 100,
                                                 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
        WriteFile(media / "LongHeader.mid", {{'M', 'T', 'h', 'd', 0, 0, 0, 8, 0, 0, 0, 1, 0, 96, 0, 0}, note});
        WriteFile(media / "ForeignChunk.mid",
                  {{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'X', 'F', 'I', 'H', 0, 0, 0, 2, 9, 9}, note});
        for (int tracks : {200, 300}) {
            std::vector<std::vector<unsigned char>> file = {{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1,
                                                             static_cast<unsigned char>(tracks >> 8),
                                                             static_cast<unsigned char>(tracks), 0, 96}};
            file.resize(1 + tracks, note);
            WriteFile(media / ("Tracks" + std::to_string(tracks) + ".mid"), file);
        }
        // Two notes, the second from 1 s to 1.5 s: the piece lasts 1.5 s.
        WriteFile(media / "TwoNotes.mid", {{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k', 0, 0,
                                            0, 20, 0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0, 0x60, 0x90, 67, 100, 0x60,
                                            0x80, 67, 0, 0x00, 0xFF, 0x2F, 0x00}});
        // One tick a quarter at the slowest tempo (16.8 s a quarter), and three of
        // the longest gaps between events: 1.35e10 s of silence.
        WriteFile(media / "Endless.mid", {{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 1, 'M', 'T', 'r', 'k', 0, 0, 0,
                                           26, 0x00, 0xFF, 0x51, 0x03, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0xC0,
                                           0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0xC0, 0x00, 0xFF, 0xFF, 0xFF, 0x7F, 0xFF,
                                           0x2F, 0x00}});
        std::ofstream(media / "Broken.mid") << "MThd and then nothing that makes sense";
        fs::create_directory(media / "Folder.mid");
        mkfifo((media / "Fifo.mid").c_str(), 0600);
        mkfifo((base_ / "font.fifo").c_str(), 0600);
        // The largest file the player takes, of one track: 5.6 M note-ons at its
        // first tick (in running status, three bytes each).
        {
            const std::size_t notes = (MaxMediaFileSize - 30) / 3;
            std::vector<unsigned char> chords = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96, 'M', 'T', 'r', 'k'};
            const std::size_t trackSize = 1 + notes * 3 + 4;
            for (int shift = 24; shift >= 0; shift -= 8)
                chords.push_back(static_cast<unsigned char>(trackSize >> shift));
            chords.insert(chords.end(), {0x00, 0x90, 60, 100});
            for (std::size_t i = 1; i < notes; ++i)
                chords.insert(chords.end(), {0x00, 60, 100});
            chords.insert(chords.end(), {0x00, 0xFF, 0x2F, 0x00});
            WriteFile(media / "Chords.mid", {chords});
        }
        std::ofstream(base_ / "empty-alsa.conf");
        // The beginning of the system's sound font: its chunks claim more than is there.
        std::ifstream font("/usr/share/sounds/sf2/default-GM.sf2", std::ios::binary);
        std::vector<char> start(64 * 1024);
        font.read(start.data(), start.size());
        std::ofstream(base_ / "cut.sf2", std::ios::binary).write(start.data(), font.gcount());
    }
    static void TearDownTestSuite() { fs::remove_all(base_); }

    static void WriteFile(const fs::path& path, const std::vector<std::vector<unsigned char>>& parts)
    {
        std::ofstream out(path, std::ios::binary);
        for (const auto& part : parts)
            out.write(reinterpret_cast<const char*>(part.data()), part.size());
    }

    void SetUp() override
    {
        setenv("WINDOWS_DRIVE_C", (base_ / "drive").c_str(), 1);
        setenv("MIDIPLAYER_AUDIO_DRIVER", "file", 1);
        SendSoundTo("sound.wav");
        unsetenv("MIDIPLAYER_SOUNDFONT");
    }

    void TearDown() override
    {
        for (const char* name : {"WINDOWS_DRIVE_C", "MIDIPLAYER_AUDIO_DRIVER", "MIDIPLAYER_AUDIO_FILE",
                                 "MIDIPLAYER_SOUNDFONT", "PULSE_SERVER", "ALSA_CONFIG_PATH", "SDL_AUDIODRIVER"})
            unsetenv(name);
    }

    // Sets each variable to its value, with {base} standing for the temporary
    // folder, or unsets it when the value is null.
    static void SetEnvironment(const std::vector<std::pair<const char*, const char*>>& environment)
    {
        for (auto [name, value] : environment) {
            std::string text = value ? value : "";
            if (auto at = text.find("{base}"); at != std::string::npos)
                text.replace(at, 6, base_.string());
            value ? setenv(name, text.c_str(), 1) : unsetenv(name);
        }
    }

    // Players started from now on write into this file of the temporary folder.
    fs::path SendSoundTo(const std::string& name)
    {
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ranges::replace(test, '/', '-');
        fs::path wav = base_ / (test + "-" + name);
        setenv("MIDIPLAYER_AUDIO_FILE", wav.c_str(), 1);
        return wav;
    }

    static fs::path base_;
};

fs::path PlayerTest::base_;

}  // namespace

class EachPiece : public PlayerTest, public testing::WithParamInterface<const char*> {};

TEST_P(EachPiece, PlaysAudiblyUntilStopped)
{
    fs::path wav = SendSoundTo("piece.wav");
    RegisteredPlayer player;
    ASSERT_EQ(player.Play(std::string(R"(C:\WINDOWS\MEDIA\)") + GetParam()), S_OK);
    EXPECT_TRUE(player.IsPlaying());
    pid_t pid = player.ProcessId();
    ASSERT_TRUE(WaitUntil([&] { return GrowingFileSize(wav) > WavBytesFor(1500ms); }));

    EXPECT_EQ(player.Stop(), S_OK);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(Gone(pid));
    WavSound sound = ReadWav(wav);
    EXPECT_EQ(sound.channels, 2);
    EXPECT_GE(sound.Seconds(), 1.5);
    // Music, not silence nor a click: above -40 dB of full scale, and no sample
    // at the limit of the 16-bit range (clipping).
    EXPECT_GT(sound.Rms(), 0.01);
    double peak = std::ranges::max(sound.samples, {}, [](double s) { return std::abs(s); });
    EXPECT_LT(std::abs(peak), 32767.0 / 32768);
}

INSTANTIATE_TEST_SUITE_P(Pieces, EachPiece,
                         testing::Values("Solvane's Fur Amarin.rmi", "Canyon.mid", "Trelisk's Symphony No. 40.rmi"),
                         [](const auto& info) { return std::string(info.param).substr(0, 6); });

TEST_F(PlayerTest, StopSilencesAtOnce)
{
    fs::path wav = SendSoundTo("stopped.wav");
    RegisteredPlayer player;
    ASSERT_EQ(player.Play(Canyon), S_OK);
    pid_t pid = player.ProcessId();
    ASSERT_TRUE(WaitUntil([&] { return GrowingFileSize(wav) > WavBytesFor(500ms); }));
    player.Stop();
    EXPECT_TRUE(Gone(pid));
    auto sizeAtStop = GrowingFileSize(wav);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(GrowingFileSize(wav), sizeAtStop);
    // The player ended in order: the WAV header counts the samples written.
    EXPECT_EQ(44 + ReadWav(wav).declaredDataBytes, sizeAtStop);
    EXPECT_TRUE(NoChildLeft());
}

class PieceEnd : public PlayerTest, public testing::WithParamInterface<const char*> {};

TEST_P(PieceEnd, EndsThePlayer)
{
    RegisteredPlayer player;
    ASSERT_EQ(player.Play(GetParam()), S_OK);
    pid_t pid = player.ProcessId();
    // Reaped as soon as it ends, with nobody calling Stop: no zombie waits.
    EXPECT_TRUE(WaitUntil([&] { return Gone(pid); }));
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Stop(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Pieces, PieceEnd,
                         testing::Values(R"(C:\WINDOWS\MEDIA\SHORT.MID)", R"(C:\WINDOWS\MEDIA\Hanging.mid)"),
                         [](const auto& info) { return info.index == 0 ? "LastNoteFades" : "NoteNeverReleased"; });

class ValidFileInAnotherForm : public PlayerTest, public testing::WithParamInterface<const char*> {};

TEST_P(ValidFileInAnotherForm, IsHeard)
{
    fs::path wav = SendSoundTo("note.wav");
    RegisteredPlayer player;
    ASSERT_EQ(player.Play(std::string(R"(C:\WINDOWS\MEDIA\)") + GetParam()), S_OK);
    pid_t pid = player.ProcessId();
    ASSERT_TRUE(WaitUntil([&] { return Gone(pid); }));
    EXPECT_GT(RmsBetween(ReadWav(wav), 0, 0.5), 0.01);
}

INSTANTIATE_TEST_SUITE_P(Pieces, ValidFileInAnotherForm,
                         testing::Values("LongHeader.mid", "ForeignChunk.mid", "Tracks200.mid", "Tracks300.mid"),
                         [](const auto& info) { std::string name = info.param; return name.substr(0, name.find('.')); });

TEST_F(PlayerTest, StalledSoundCutsNothing)
{
    // The player is held still for longer than the piece and its tail limit
    // together, as a busy machine can hold its sound; the piece then plays on.
    fs::path wav = SendSoundTo("stalled.wav");
    RegisteredPlayer player;
    ASSERT_EQ(player.Play(R"(C:\WINDOWS\MEDIA\TwoNotes.mid)"), S_OK);
    pid_t pid = player.ProcessId();
    kill(pid, SIGSTOP);
    std::this_thread::sleep_for(7s);
    kill(pid, SIGCONT);
    ASSERT_TRUE(WaitUntil([&] { return Gone(pid); }, 20s));

    WavSound sound = ReadWav(wav);
    ASSERT_GE(sound.Seconds(), 2.0);
    EXPECT_GT(RmsBetween(sound, 1.0, 1.5), 0.01);   // the last note
    EXPECT_GT(RmsBetween(sound, 1.5, 2.0), 0.001);  // and its fading out
}

TEST_F(PlayerTest, EndlessPiecePlaysUntilStopped)
{
    RegisteredPlayer player;
    ASSERT_EQ(player.Play(R"(C:\WINDOWS\MEDIA\Endless.mid)"), S_OK);
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(player.IsPlaying());
    pid_t pid = player.ProcessId();
    player.Stop();
    EXPECT_TRUE(Gone(pid));
}

TEST_F(PlayerTest, PlayingAgainStartsAnew)
{
    RegisteredPlayer player;
    ASSERT_EQ(player.Play(Canyon), S_OK);
    pid_t first = player.ProcessId();
    fs::path wav = SendSoundTo("again.wav");
    ASSERT_EQ(player.Play(Canyon), S_OK);
    EXPECT_TRUE(Gone(first));
    EXPECT_NE(player.ProcessId(), first);
    EXPECT_TRUE(WaitUntil([&] { return GrowingFileSize(wav) > WavBytesFor(200ms); }));
}

TEST_F(PlayerTest, TwoPiecesPlayAlongside)
{
    RegisteredPlayer canyon, solvane;
    fs::path canyonWav = SendSoundTo("canyon.wav");
    ASSERT_EQ(canyon.Play(Canyon), S_OK);
    fs::path solvaneWav = SendSoundTo("solvane.wav");
    ASSERT_EQ(solvane.Play(R"(C:\WINDOWS\MEDIA\Solvane's Fur Amarin.rmi)"), S_OK);
    auto canyonSize = GrowingFileSize(canyonWav);
    EXPECT_TRUE(WaitUntil([&] { return GrowingFileSize(solvaneWav) > WavBytesFor(300ms) && GrowingFileSize(canyonWav) > canyonSize; }));
    EXPECT_TRUE(canyon.IsPlaying());
    EXPECT_TRUE(solvane.IsPlaying());
}

TEST_F(PlayerTest, FindsTheDriveBesideTheBuiltPrograms)
{
    unsetenv("WINDOWS_DRIVE_C");
    RegisteredPlayer player;
    EXPECT_EQ(player.Play(Canyon), S_OK);
    EXPECT_TRUE(player.IsPlaying());
}

TEST_F(PlayerTest, UnknownProgramFolderRunsNothingFromTheWorkingFolder)
{
    // Without /proc (here hidden in a mount namespace of the program's own) the
    // program cannot tell its folder. A player planted in the working folder
    // must not run.
    const fs::path work = base_ / "work";
    fs::create_directories(work);
    std::ofstream(work / "midiplayer") << "#!/bin/sh\ntouch " << (work / "planted-ran") << "\n";
    fs::permissions(work / "midiplayer", fs::perms::owner_all);
    const auto readAll = [](const fs::path& path) {
        std::ifstream file(path);
        return std::string(std::istreambuf_iterator<char>(file), {});
    };
    // A user may make a mount namespace inside a user namespace of their own,
    // where they stand for root; root may make one directly. A machine may allow
    // neither (user namespaces switched off, or a chroot, where the kernel
    // refuses them), and then the test cannot hide /proc. Where the mount fails,
    // the shell ends with a status of its own, not the probe's 1.
    const char* const hideProc = "mount -t tmpfs none /proc || exit 97; ";
    std::string unshare, refusals;
    for (const char* candidate : {"unshare --user --map-root-user --mount", "unshare --mount"}) {
        const std::string probe = std::string(candidate) + " sh -c '" + hideProc + "' 2>" + (work / "refusal").string();
        if (std::system(probe.c_str()) == 0) {
            unshare = candidate;
            break;
        }
        refusals += std::string("  ") + candidate + ": " + readAll(work / "refusal");
    }
    if (unshare.empty())
        GTEST_SKIP() << "this machine lets this user make no mount namespace to hide /proc in:\n" << refusals;

    const std::string command = unshare + " sh -c '" + hideProc + "cd " + work.string() + " && exec " PLAYER_PROBE
                                " \"" + Canyon + "\"' 2>" + (work / "code").string();
    const int status = std::system(command.c_str());
    const std::string written = readAll(work / "code");
    EXPECT_EQ(status, 1 << 8) << "the probe wrote:\n" << written;
    // The probe's report is one line. In a build with the sanitizers, their
    // runtime cannot read /proc either and writes lines of its own around it.
    const std::string report = FormatReport(CO_E_APPNOTFOUND).text;
    EXPECT_TRUE(written.compare(0, report.size(), report) == 0 ||
                written.find("\n" + report) != std::string::npos)
        << "no line " << report << "in what the probe wrote:\n" << written;
    EXPECT_FALSE(fs::exists(work / "planted-ran"));
}

struct HangingCase {
    const char* name;
    HRESULT started;  // S_OK: it reports that it plays, and is then stopped
};

void PrintTo(const HangingCase& hangingCase, std::ostream* out)
{
    *out << hangingCase.name;
}

class HangingPlayer : public PlayerTest, public testing::WithParamInterface<HangingCase> {};

TEST_P(HangingPlayer, EndsWithEveryProcessItStarted)
{
    // Stands for a player that starts a process of its own, both deaf to SIGTERM,
    // and then hangs, with or without reporting first.
    const fs::path standIn = base_ / "hanging-player";
    std::ofstream(standIn) << "#!/bin/sh\n"
                              "trap '' TERM\n"
                              "sleep 600 &\n"
                              "echo $! > \"$2.child\"\n"
                              "case \"$2\" in *reports) printf '00000000\\n' >&3 ;; esac\n"
                              "wait\n";
    fs::permissions(standIn, fs::perms::owner_all);
    const fs::path file = base_ / GetParam().name;
    // The orphaned process comes to this one, which can then see it end.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);

    std::unique_ptr<PlayerProcess> player;
    EXPECT_EQ(PlayerProcess::Start(standIn, file, player), GetParam().started);
    player.reset();
    pid_t child = 0;
    std::ifstream(file.string() + ".child") >> child;
    ASSERT_GT(child, 0);
    bool ended = WaitUntil([&] { return waitpid(child, nullptr, WNOHANG) == child; }, 2s);
    if (!ended) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    EXPECT_TRUE(ended);
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, HangingPlayer,
                         testing::Values(HangingCase{"reports", S_OK}, HangingCase{"silent", RPC_E_TIMEOUT}),
                         [](const auto& info) { return info.param.name; });

// The usual drivers in turn, each with nothing to play on: no sound server, no
// ALSA device, no SDL sound.
const std::vector<std::pair<const char*, const char*>> NoSoundDevice = {
    {"MIDIPLAYER_AUDIO_DRIVER", nullptr},
    {"PULSE_SERVER", "unix:{base}/no-pulse-server"},
    {"ALSA_CONFIG_PATH", "{base}/empty-alsa.conf"},
    {"SDL_AUDIODRIVER", "none"}};

struct FailureCase {
    const char* name;
    const char* windowsPath;
    std::vector<std::pair<const char*, const char*>> environment;  // a null value unsets
    HRESULT code;
    const char* text;
};

// Names the case in test listings and failure messages instead of dumping its bytes.
void PrintTo(const FailureCase& failureCase, std::ostream* out)
{
    *out << failureCase.name;
}

class Failure : public PlayerTest, public testing::WithParamInterface<FailureCase> {};

TEST_P(Failure, GivesItsCodeAndLeavesNoPlayer)
{
    SetEnvironment(GetParam().environment);
    RegisteredPlayer player;
    EXPECT_EQ(player.Play(GetParam().windowsPath), GetParam().code);
    EXPECT_EQ(SystemMessageText(GetParam().code), GetParam().text);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(NoChildLeft());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Failure,
    testing::Values(
        FailureCase{"MissingFile", R"(C:\WINDOWS\MEDIA\Passport.mid)", {}, HResultFromWin32(2),
                    "The system cannot find the file specified.\r\n"},
        FailureCase{"MissingDrive", R"(C:\WINDOWS\MEDIA\Canyon.mid)", {{"WINDOWS_DRIVE_C", "/nonexistent"}},
                    HResultFromWin32(3), "The system cannot find the path specified.\r\n"},
        FailureCase{"Folder", R"(C:\WINDOWS\MEDIA\Folder.mid)", {}, HResultFromWin32(5), "Access is denied.\r\n"},
        FailureCase{"NotMidi", R"(C:\WINDOWS\MEDIA\Broken.mid)", {}, MIDI_E_INVALIDFILE,
                    "The file is not a valid MIDI file.\r\n"},
        FailureCase{"Fifo", R"(C:\WINDOWS\MEDIA\Fifo.mid)", {}, MIDI_E_INVALIDFILE,
                    "The file is not a valid MIDI file.\r\n"},
        FailureCase{"NoSoundFont", R"(C:\WINDOWS\MEDIA\Canyon.mid)", {{"MIDIPLAYER_SOUNDFONT", "/nonexistent.sf2"}},
                    MIDI_E_NOSOUNDFONT, "No sound font could be loaded for the MIDI synthesizer.\r\n"},
        FailureCase{"SoundFontCutShort", R"(C:\WINDOWS\MEDIA\Canyon.mid)", {{"MIDIPLAYER_SOUNDFONT", "{base}/cut.sf2"}},
                    MIDI_E_NOSOUNDFONT, "No sound font could be loaded for the MIDI synthesizer.\r\n"},
        FailureCase{"SoundFontIsAFifo", R"(C:\WINDOWS\MEDIA\Canyon.mid)", {{"MIDIPLAYER_SOUNDFONT", "{base}/font.fifo"}},
                    MIDI_E_NOSOUNDFONT, "No sound font could be loaded for the MIDI synthesizer.\r\n"},
        FailureCase{"NotASoundFont", R"(C:\WINDOWS\MEDIA\Canyon.mid)",
                    {{"MIDIPLAYER_SOUNDFONT", "{base}/drive/WINDOWS/MEDIA/Broken.mid"}}, MIDI_E_NOSOUNDFONT,
                    "No sound font could be loaded for the MIDI synthesizer.\r\n"},
        FailureCase{"NoSoundDevice", R"(C:\WINDOWS\MEDIA\Canyon.mid)", NoSoundDevice, MIDI_E_NOAUDIODEVICE,
                    "No sound device could be opened to play the MIDI file.\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST_F(PlayerTest, SoundServerThatDoesNotAnswerIsNoSoundDevice)
{
    // A server that is alive but stopped takes connections and never answers
    // them; its client library waits 30 s for each of the drivers that go through
    // it, and the program's Play waits 5 s.
    SoundServer server(base_ / "stopped-server");
    ASSERT_FALSE(server.Address().empty());
    SetEnvironment(NoSoundDevice);
    setenv("PULSE_SERVER", server.Address().c_str(), 1);
    RegisteredPlayer player;
    ASSERT_EQ(player.Play(R"(C:\WINDOWS\MEDIA\Short.mid)"), S_OK);  // it answers while it runs
    player.Stop();

    server.Freeze();
    EXPECT_EQ(player.Play(Canyon), MIDI_E_NOAUDIODEVICE);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_TRUE(ChildProcesses(getpid(), "midiplayer").empty());
}

TEST_F(PlayerTest, FailureIsReportedUnderATerminalThatStopsBackgroundWriters)
{
    // The program runs in the foreground of a terminal set with "stty tostop",
    // its player in the background; the player's message goes to the terminal.
    setenv("MIDIPLAYER_SOUNDFONT", "/nonexistent.sf2", 1);
    int terminal = -1;
    const pid_t program = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(program, 0);
    if (program == 0) {
        termios modes{};
        tcgetattr(STDIN_FILENO, &modes);
        modes.c_lflag |= TOSTOP;
        tcsetattr(STDIN_FILENO, TCSANOW, &modes);
        execl(PLAYER_PROBE, PLAYER_PROBE, Canyon.c_str(), nullptr);
        _exit(127);
    }
    // The terminal gives EIO once the program and its player have closed it.
    std::string shown;
    char buffer[256];
    for (;;) {
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        shown.append(buffer, count);
    }
    close(terminal);
    int status = 0;
    ASSERT_EQ(waitpid(program, &status, 0), program);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
    EXPECT_NE(shown.find("80040302"), std::string::npos) << shown;  // MIDI_E_NOSOUNDFONT
    EXPECT_NE(shown.find("midiplayer: "), std::string::npos) << shown;
}

struct MessagesCase {
    const char* name;
    const char* file;  // in the drive's MEDIA folder
    std::vector<std::pair<const char*, const char*>> environment;
    bool fails;
};

class PlayerMessages : public PlayerTest, public testing::WithParamInterface<MessagesCase> {};

TEST_P(PlayerMessages, NoneWhileAllIsWellAndEachLineNamesThePlayer)
{
    SetEnvironment(GetParam().environment);
    const fs::path errors = base_ / (std::string(GetParam().name) + ".errors");
    const std::string command = std::string(MIDIPLAYER " ") +
                                (base_ / "drive/WINDOWS/MEDIA" / GetParam().file).string() + " 2>" + errors.string();
    EXPECT_EQ(std::system(command.c_str()), GetParam().fails ? 1 << 8 : 0);

    std::vector<std::string> lines;
    std::ifstream in(errors);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    EXPECT_EQ(lines.empty(), !GetParam().fails);
    for (const std::string& line : lines)
        EXPECT_TRUE(line.starts_with("midiplayer: ")) << line;
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayerMessages,
                         testing::Values(MessagesCase{"Plays", "Short.mid", {}, false},
                                         MessagesCase{"NoSoundDevice", "Short.mid", NoSoundDevice, true},
                                         MessagesCase{"NotMidi", "Broken.mid", {}, true},
                                         // The synthesizer's lines and its font library's own.
                                         MessagesCase{"NotASoundFont",
                                                      "Short.mid",
                                                      {{"MIDIPLAYER_SOUNDFONT", "{base}/drive/WINDOWS/MEDIA/Broken.mid"}},
                                                      true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayerTest, APlayerThatTellsOfProgressIsWaitedForLongerThanTheLimit)
{
    // Stands for a player on a machine so busy that its start takes longer than
    // the starter's limit, which it tells of progress all the while.
    const fs::path standIn = base_ / "slow-player";
    const int notes = PlayerProcess::ReportLimit / 1s + 2;
    std::ofstream(standIn) << "#!/bin/sh\n"
                              "for i in $(seq " << notes << "); do sleep 1; printf '\\n' >&3; done\n"
                              "printf '00000000\\n' >&3\n"
                              "exec sleep 600\n";
    fs::permissions(standIn, fs::perms::owner_all);
    std::unique_ptr<PlayerProcess> player;
    EXPECT_EQ(PlayerProcess::Start(standIn, base_ / "slow", player), S_OK);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->Running());
}

struct EndCase {
    const char* name;
    const char* file;  // in the drive's MEDIA folder
    int signal;        // sent to the player once it plays; 0: none
    HRESULT reason;
};

void PrintTo(const EndCase& endCase, std::ostream* out)
{
    *out << endCase.name;
}

class PlayingEnd : public PlayerTest, public testing::WithParamInterface<EndCase> {};

TEST_P(PlayingEnd, ThePlayersLastWordSaysHow)
{
    std::unique_ptr<PlayerProcess> player;
    ASSERT_EQ(PlayerProcess::Start(MIDIPLAYER, base_ / "drive/WINDOWS/MEDIA" / GetParam().file, player), S_OK);
    if (GetParam().signal != 0)
        kill(player->Id(), GetParam().signal);
    pollfd ended{static_cast<int>(player->ReportPipe()), POLLIN, 0};
    ASSERT_EQ(poll(&ended, 1, 20000), 1);
    EXPECT_EQ(ReadEndReport(player->ReportPipe()), GetParam().reason);
    EXPECT_TRUE(WaitUntil([&] { return !player->Running(); }));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlayingEnd,
                         testing::Values(EndCase{"PieceOver", "Short.mid", 0, S_OK},
                                         EndCase{"Killed", "Canyon.mid", SIGKILL, MIDI_E_PLAYERENDED},
                                         EndCase{"StoppedByAnother", "Canyon.mid", SIGTERM, MIDI_E_PLAYERENDED}),
                         [](const auto& info) { return info.param.name; });

TEST_F(PlayerTest, AStandardErrorNobodyReadsChangesNoReport)
{
    // The program's standard error, which its players share, is a pipe whose
    // reader has gone, or one that nobody empties. (This process ignores
    // SIGPIPE meanwhile, as the program would have to.)
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    for (bool full : {false, true}) {
        int errors[2];
        ASSERT_EQ(pipe(errors), 0);
        if (full) {
            fcntl(errors[1], F_SETFL, O_NONBLOCK);
            const std::vector<char> block(4096, 'x');
            while (write(errors[1], block.data(), block.size()) > 0) {
            }
            fcntl(errors[1], F_SETFL, 0);
        } else {
            close(errors[0]);
        }
        const int saved = dup(STDERR_FILENO);
        dup2(errors[1], STDERR_FILENO);
        close(errors[1]);
        RegisteredPlayer player;
        const HRESULT fifo = player.Play(R"(C:\WINDOWS\MEDIA\Fifo.mid)");
        const HRESULT broken = player.Play(R"(C:\WINDOWS\MEDIA\Broken.mid)");
        dup2(saved, STDERR_FILENO);
        close(saved);
        if (full)
            close(errors[0]);
        EXPECT_EQ(fifo, MIDI_E_INVALIDFILE) << (full ? "full" : "closed");
        EXPECT_EQ(broken, MIDI_E_INVALIDFILE) << (full ? "full" : "closed");
        EXPECT_TRUE(NoChildLeft());
    }
    std::signal(SIGPIPE, previous);
}

TEST_F(PlayerTest, AFileOfMillionsOfChordsPlaysWhileTheSynthesizerReadsIt)
{
    // Its synthesizer works for many seconds at the first tick: that is no
    // silent sound system, and the starter hears that the piece plays at once.
    RegisteredPlayer player;
    EXPECT_EQ(player.Play(R"(C:\WINDOWS\MEDIA\Chords.mid)"), S_OK);
    EXPECT_TRUE(player.IsPlaying());
    const pid_t pid = player.ProcessId();
    EXPECT_EQ(player.Stop(), S_OK);
    EXPECT_TRUE(Gone(pid));
}

TEST_F(PlayerTest, PlaysBesideBusyLoopsOnEveryCore)
{
    // Every core busy, as on a machine that builds while its user listens.
    std::vector<pid_t> loops;
    for (unsigned i = 0; i < std::max(1u, std::thread::hardware_concurrency()); ++i) {
        const pid_t loop = fork();
        if (loop == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            for (volatile unsigned long n = 0;; n = n + 1) {
            }
        }
        loops.push_back(loop);
    }
    std::vector<HRESULT> results;
    RegisteredPlayer player;
    for (const char* piece : {"Solvane's Fur Amarin.rmi", "Canyon.mid", "Trelisk's Symphony No. 40.rmi"})
        results.push_back(player.Play(std::string(R"(C:\WINDOWS\MEDIA\)") + piece));
    player.Stop();
    for (pid_t loop : loops) {
        kill(loop, SIGKILL);
        waitpid(loop, nullptr, 0);
    }
    EXPECT_EQ(results, std::vector<HRESULT>(3, S_OK));
}

TEST_F(PlayerTest, KillingTheProgramEndsItsPlayers)
{
    // Orphaned players come to this process, which can then see them end.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    int out[2];
    ASSERT_EQ(pipe(out), 0);
    pid_t program = fork();
    if (program == 0) {
        dup2(out[1], STDOUT_FILENO);
        execl(PLAYER_PROBE, PLAYER_PROBE, Canyon.c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    char line[32] = {};
    ASSERT_GT(read(out[0], line, sizeof line - 1), 0);
    close(out[0]);
    pid_t player = atoi(line);
    ASSERT_GT(player, 0);

    kill(program, SIGKILL);
    ASSERT_EQ(waitpid(program, nullptr, 0), program);
    int status = 0;
    bool ended = WaitUntil([&] { return waitpid(player, &status, WNOHANG) == player; });
    if (!ended) {
        kill(player, SIGKILL);
        waitpid(player, nullptr, 0);
    }
    EXPECT_TRUE(ended);
    // SIGTERM from the system, and the player stopped in order.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}
