// The media player that links start: plays one MIDI file (a standard MIDI file or
// a RIFF MIDI file) through the machine's sound system and ends at its end, or at
// once when it is asked to stop (StopRequests.h), or when the sound output fails.
//
//     midiplayer [--report-fd=N] FILE        (on Linux)
//     midiplayer [--report-handle=N] FILE    (on Windows)
//
// With the report option the player tells its starter through pipe N how its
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
#include "StopRequests.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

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

// Plays until the piece has ended or the player is asked to stop. Throws
// PlayerError when the synthesizer refuses the file, when the sound output fails
// on the way, or when the playing makes no progress for StallLimit: while the
// synthesizer reads the file (as it renders its first sound, seconds for a
// large one) its threads work (OtherThreadsWork, ProgressNotes.h), and then the
// sound it renders grows.
Ending PlayToEnd(const FluidPlayback& playback)
{
    constexpr std::chrono::milliseconds interval{20};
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
        if (StopRequested(interval))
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

// Ends the player on a request to stop, at once. The sound system drops what it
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
// as on a request to stop.
[[noreturn]] void EndWithFailure(HeldMessages& messages, PipeEnd reportPipe, HRESULT code, const std::string& message,
                                 bool playing)
{
    if (reportPipe >= 0)
        SendReport(reportPipe, code);
    messages.Fail(message);
    if (playing)
        EndConnections();
    _exit(1);
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> arguments = PlayerArguments(argc, argv);
    const std::size_t count = arguments.size();
    PipeEnd reportPipe = count == 3 ? ReportPipeOption(arguments[1]) : -1;
    if (count != 2 && !(count == 3 && reportPipe >= 0)) {
        std::fprintf(stderr, "usage: midiplayer [%sN] FILE\n", std::string(ReportOptionPrefix()).c_str());
        return 2;
    }
    const std::string path = arguments[count - 1];

    ListenForStopRequests();
    SurviveAClosedStandardError();
    reportPipe = KeepToItself(reportPipe);

    HeldMessages messages;
    std::optional<ProgressNotes> notes(std::in_place, reportPipe);
    try {
        // The file's bytes and their playable form are needed only until the
        // synthesizer has its own copy: as temporaries they go as soon as it has
        // one, before it builds its list of the events, many times their size.
        FluidPlayback playback(ReadMidiData(ReadMediaFile(path)));
        {
            // A sound server that is alive but does not answer (stopped, or hung)
            // holds each driver that goes through it for its client library's own
            // time-out, 30 s for PulseAudio's. The player says so before its
            // starter gives up waiting, and a request to stop ends it meanwhile.
            Deadline soundStarts(
                SoundStartLimit,
                [&] {
                    EndWithFailure(messages, reportPipe, MIDI_E_NOAUDIODEVICE, path + ": the sound system does not answer",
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
        if (reportPipe >= 0)
            SendReport(reportPipe, S_OK);
        messages.Drop();
        Ending ending = Ending::PieceOver;
        try {
            ending = PlayToEnd(playback);
        } catch (const PlayerError& error) {
            // Before the synthesizer is taken down: a thread of its may be stuck.
            EndWithFailure(messages, reportPipe, error.Code(), path + ": " + error.what(), true);
        }
        if (ending == Ending::Stopped)
            return StopAtOnce(playback);
        if (reportPipe >= 0)
            SendReport(reportPipe, S_OK);
        return 0;
    } catch (const InvalidMidiData& error) {
        EndWithFailure(messages, reportPipe, MIDI_E_INVALIDFILE, path + ": " + error.what(), false);
    } catch (const PlayerError& error) {
        EndWithFailure(messages, reportPipe, error.Code(), path + ": " + error.what(), false);
    }
}
