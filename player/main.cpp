// The media player that links start: plays one MIDI file (a standard MIDI file or
// a RIFF MIDI file) through the machine's sound system and ends at its end, or at
// once on SIGTERM, SIGINT or SIGHUP, or when the sound output fails.
//
//     midiplayer [--report-fd=N] FILE
//
// With --report-fd the player tells its starter through descriptor N whether the
// piece plays (Handshake.h). Sound font and sound output: FluidPlayback.h. It is
// silent while the piece plays; when it fails, it says why on standard error,
// each line marked with its name (HeldMessages.h).

#include "Deadline.h"
#include "FluidPlayback.h"
#include "Handshake.h"
#include "HeldMessages.h"
#include "MediaFile.h"
#include "MidiData.h"
#include "PlayerError.h"
#include "PlayerProcess.h"

#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <string>
#include <string_view>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// How long the sound may take from opening the output to the synthesizer's first
// sound. A sound server answers within milliseconds, and a busy machine has been
// seen to hold up the first sound for 1.5 s; the starter waits 5 s for the
// report, and reading the file and the sound font before take a few tenths.
constexpr std::chrono::milliseconds SoundStartLimit{3000};
static_assert(SoundStartLimit < PlayerProcess::ReportLimit);

// The N of "--report-fd=N", or -1 when the option is not one.
int ReportDescriptor(std::string_view option)
{
    const std::string_view prefix = "--report-fd=";
    int fd = -1;
    if (!option.starts_with(prefix))
        return -1;
    auto [end, error] = std::from_chars(option.data() + prefix.size(), option.data() + option.size(), fd);
    return error == std::errc() && end == option.data() + option.size() ? fd : -1;
}

// Waits, for as long as the sound takes to start, until the synthesizer has read
// the file; false when a stop signal came first. Throws PlayerError when the
// synthesizer refuses the file.
bool AwaitFileRead(const FluidPlayback& playback, const sigset_t& stopSignals)
{
    const timespec pollInterval{0, 2'000'000};
    for (;;) {
        switch (playback.State()) {
        case FluidPlayback::FileState::Taken:
            return true;
        case FluidPlayback::FileState::Refused:
            throw PlayerError(MIDI_E_INVALIDFILE, "the synthesizer refuses the MIDI file");
        case FluidPlayback::FileState::Pending:
            if (sigtimedwait(&stopSignals, nullptr, &pollInterval) > 0)
                return false;
        }
    }
}

enum class Ending { PieceOver, Stopped };

// Plays until the piece has ended or one of the stop signals has come. Throws
// PlayerError when the sound output fails on the way.
Ending PlayToEnd(const FluidPlayback& playback, const sigset_t& stopSignals)
{
    const timespec pollInterval{0, 20'000'000};
    while (!playback.Finished()) {
        if (playback.OutputFailed())
            throw PlayerError(MIDI_E_NOAUDIODEVICE, "the sound output failed while the piece played");
        if (sigtimedwait(&stopSignals, nullptr, &pollInterval) > 0)
            return Ending::Stopped;
    }
    return Ending::PieceOver;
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

}  // namespace

int main(int argc, char* argv[])
{
    int reportFd = argc == 3 ? ReportDescriptor(argv[1]) : -1;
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

    HeldMessages messages;
    try {
        // The file's bytes and their playable form are needed only until the
        // synthesizer has its own copy: as temporaries they go as soon as it has
        // one, before it builds its list of the events, many times their size.
        FluidPlayback playback(ReadMidiData(ReadMediaFile(path)));
        {
            // A sound server that is alive but does not answer (stopped, or hung)
            // holds each driver that goes through it for its client library's own
            // time-out, 30 s for PulseAudio's. The player says so before its
            // starter gives up waiting.
            Deadline soundStarts(SoundStartLimit, [&] {
                messages.Fail(path + ": the sound system does not answer");
                if (reportFd >= 0)
                    SendReport(reportFd, MIDI_E_NOAUDIODEVICE);
                _exit(1);
            });
            playback.OpenAudio();
            playback.Start();
            if (!AwaitFileRead(playback, stopSignals))
                return StopAtOnce(playback);
        }
        messages.Drop();
        if (reportFd >= 0) {
            SendReport(reportFd, S_OK);
            close(reportFd);
            reportFd = -1;
        }
        if (PlayToEnd(playback, stopSignals) == Ending::Stopped)
            return StopAtOnce(playback);
        return 0;
    } catch (const InvalidMidiData& error) {
        messages.Fail(path + ": " + error.what());
        if (reportFd >= 0)
            SendReport(reportFd, MIDI_E_INVALIDFILE);
    } catch (const PlayerError& error) {
        messages.Fail(path + ": " + error.what());
        if (reportFd >= 0)
            SendReport(reportFd, error.Code());
    }
    return 1;
}
