// The media player that links start: plays one MIDI file (a standard MIDI file or
// a RIFF MIDI file) through the machine's sound system and ends at its end, or at
// once on SIGTERM, SIGINT or SIGHUP, or when the sound output fails.
//
//     midiplayer [--report-fd=N] FILE
//
// With --report-fd the player tells its starter through descriptor N how its
// start goes, whether the piece plays, and how the playing ends (Handshake.h).
// Sound font and sound output: FluidPlayback.h. It is silent while the piece
// plays; when it fails, it first tells its starter, then says why on standard
// error, each line marked with its name (HeldMessages.h).

#include "Deadline.h"
#include "FluidPlayback.h"
#include "Handshake.h"
#include "HeldMessages.h"
#include "MediaFile.h"
#include "MidiData.h"
#include "PlayerError.h"
#include "PlayerProcess.h"
#include "PlayerSystem.h"
#include "ProgressNotes.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// How long opening the sound output may take. A sound server answers within
// milliseconds, and a busy machine has been seen to hold up the first sound for
// 1.5 s; the starter waits 5 s after the last progress note.
constexpr std::chrono::milliseconds SoundStartLimit{3000};
static_assert(SoundStartLimit < PlayerProcess::ReportLimit);

// How long the playing may make no progress while the player runs before the
// player gives up: a sound server that has stopped answering holds the sound
// output for ever, and a busy machine has been seen to stall it for 1.5 s.
constexpr std::chrono::milliseconds StallLimit{5000};

enum class Ending { PieceOver, Stopped };

// Plays until the piece has ended or one of the stop signals has come. Throws
// PlayerError when the synthesizer refuses the file, when the sound output fails
// on the way, or when the playing makes no progress for StallLimit: while the
// synthesizer reads the file (as it renders its first sound, seconds for a
// large one) its threads work (OtherThreadsWork, ProgressNotes.h), and then the
// sound it renders grows.
Ending PlayToEnd(const FluidPlayback& playback, const sigset_t& stopSignals)
{
    constexpr std::chrono::milliseconds interval{20};
    const timespec pollInterval{0, std::chrono::nanoseconds(interval).count()};
    // The stall is counted in the player's own waits, each at most twice as long
    // as asked: a player that is held still itself (stopped, or on a machine too
    // busy to run it) stalls its output as well, and catches up when it runs.
    std::chrono::nanoseconds stalled{0};
    std::uint32_t rendered = playback.Rendered();
    std::chrono::nanoseconds work = OtherThreadsWork();
    auto waited = Clock::now();
    for (;;) {
        const FluidPlayback::FileState file = playback.State();
        if (file == FluidPlayback::FileState::Refused)
            throw PlayerError(MIDI_E_INVALIDFILE, "the synthesizer refuses the MIDI file");
        if (playback.Finished())
            return Ending::PieceOver;
        if (playback.OutputFailed())
            throw PlayerError(MIDI_E_OUTPUTFAILED, "the sound output failed while the piece played");
        if (sigtimedwait(&stopSignals, nullptr, &pollInterval) > 0)
            return Ending::Stopped;

        const auto now = Clock::now();
        const bool progressed = file == FluidPlayback::FileState::Pending ? OtherThreadsWork() != work
                                                                          : playback.Rendered() != rendered;
        stalled = progressed ? std::chrono::nanoseconds{0}
                             : stalled + std::min<std::chrono::nanoseconds>(now - waited, 2 * interval);
        rendered = playback.Rendered();
        work = OtherThreadsWork();
        waited = now;
        if (stalled >= StallLimit)
            throw PlayerError(MIDI_E_OUTPUTSTALLED, "the sound output has taken no sound for 5 s");
    }
}

// Ends every connection of the player's at once: the peer (a sound server)
// sees it end as if the player had gone. Only a shutdown, not a close, so that
// the threads still using a connection see it ended, as they would see the
// server go, rather than a descriptor that is no longer there.
void EndConnections()
{
    DIR* descriptors = opendir("/proc/self/fd");
    if (descriptors == nullptr)
        return;
    while (const dirent* entry = readdir(descriptors)) {
        const int fd = std::atoi(entry->d_name);
        struct stat status {};
        if (fd > STDERR_FILENO && fstat(fd, &status) == 0 && S_ISSOCK(status.st_mode))
            shutdown(fd, SHUT_RDWR);
    }
    closedir(descriptors);
}

// Ends the player on a stop signal, at once. The sound system drops what it
// still holds for a connection that ends, so the music stops with the signal;
// closing the output in order would first wait until the system takes the
// block of sound being written, which a sound server may hold back for half a
// second or more. The connections are ended first: the system would end them
// only after it has taken down the process's memory, some milliseconds of sound
// later. A sound written into a file is closed in order, so that the file is
// whole.
int StopAtOnce(const FluidPlayback& playback)
{
    if (!playback.WritesAFile()) {
        EndConnections();
        _exit(0);
    }
    return 0;
}

// Tells the starter of a failure first, then says why on standard error, which
// nobody may read (a pipe that is closed, or full), and ends at once: a thread
// of the synthesizer's may be stuck in a server that does not answer, and its
// cleanup would wait for it. The connections of a player that played end first,
// as on a stop signal.
[[noreturn]] void EndWithFailure(HeldMessages& messages, int reportFd, HRESULT code, const std::string& message,
                                 bool playing)
{
    if (reportFd >= 0)
        SendReport(reportFd, code);
    messages.Fail(message);
    if (playing)
        EndConnections();
    _exit(1);
}

}  // namespace

int main(int argc, char* argv[])
{
    int reportFd = argc == 3 ? static_cast<int>(ReportPipeOption(argv[1])) : -1;
    if (argc != 2 && !(argc == 3 && reportFd >= 0)) {
        std::fprintf(stderr, "usage: midiplayer [--report-fd=N] FILE\n");
        return 2;
    }
    const std::string path = argv[argc - 1];

    // The stop signals are blocked before the synthesizer starts its threads, so
    // that all of them leave the signals to the main thread, which waits for them.
    // SIGTERM is how a link stops its player: it must not stay ignored, as a
    // program started with it ignored would pass it on.
    std::signal(SIGTERM, SIG_DFL);
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&stopSignals, signal);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    // A standard error that nobody reads any more gives an error, not the end.
    std::signal(SIGPIPE, SIG_IGN);
    // Only the player holds the pipe to its starter, so that it closes when the
    // player ends: nothing the player's libraries start takes it along.
    if (reportFd >= 0 && fcntl(reportFd, F_SETFD, FD_CLOEXEC) != 0)
        reportFd = -1;

    HeldMessages messages;
    std::optional<ProgressNotes> notes(std::in_place, reportFd);
    try {
        // The file's bytes and their playable form are needed only until the
        // synthesizer has its own copy: as temporaries they go as soon as it has
        // one, before it builds its list of the events, many times their size.
        FluidPlayback playback(ReadMidiData(ReadMediaFile(path)));
        {
            // A sound server that is alive but does not answer (stopped, or hung)
            // holds each driver that goes through it for its client library's own
            // time-out, 30 s for PulseAudio's. The player says so before its
            // starter gives up waiting, and a stop signal ends it meanwhile.
            Deadline soundStarts(
                SoundStartLimit, stopSignals,
                [&] {
                    EndWithFailure(messages, reportFd, MIDI_E_NOAUDIODEVICE, path + ": the sound system does not answer",
                                   false);
                },
                [] {
                    EndConnections();
                    _exit(0);
                });
            playback.OpenAudio();
            playback.Start();
        }
        // The piece plays: the synthesizer has it, and its sound output is open.
        // It reads the piece as it renders the first sound, which for a large
        // file takes seconds: the starter is not held up for that, and hears of
        // a refusal as of any other end.
        notes.reset();
        if (reportFd >= 0)
            SendReport(reportFd, S_OK);
        messages.Drop();
        Ending ending = Ending::PieceOver;
        try {
            ending = PlayToEnd(playback, stopSignals);
        } catch (const PlayerError& error) {
            // Before the synthesizer is taken down: a thread of its may be stuck.
            EndWithFailure(messages, reportFd, error.Code(), path + ": " + error.what(), true);
        }
        if (ending == Ending::Stopped)
            return StopAtOnce(playback);
        if (reportFd >= 0)
            SendReport(reportFd, S_OK);
        return 0;
    } catch (const InvalidMidiData& error) {
        EndWithFailure(messages, reportFd, MIDI_E_INVALIDFILE, path + ": " + error.what(), false);
    } catch (const PlayerError& error) {
        EndWithFailure(messages, reportFd, error.Code(), path + ": " + error.what(), false);
    }
}
