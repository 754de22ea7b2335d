#pragma once
// A running media player, started as a child process:
//
//     midiplayer --report-fd=3 /path/to/file.mid            (Linux)
//     midiplayer.exe --report-handle=N C:\path\to\file.mid  (Windows)
//
// Start waits until the player reports that the piece plays or why it does not
// (Handshake.h), for as long as the player tells of progress, but no more than a
// few seconds of its silence. The report pipe stays open while the piece plays:
// the player's word when the playing ends by itself comes through it
// (ReportPipe), once EndSign tells the message loop that it has ended. The
// player runs in a group of processes of its own, with any process it starts: a
// process group on Linux, a job object on Windows. It ends by itself at the end
// of the piece; Stop asks it to end and, after StopLimit, ends it. Either way
// the rest of its group ends with it, and a thread that waits for it hears of
// its end at once (on Linux it reaps it, so that no finished player lingers as a
// zombie). When the program ends, even killed, the player ends too: on Linux
// the system sends it SIGTERM when the thread that started it ends, on Windows
// the job ends with the program's last handle to it.
//
// The command is handed to the system without a shell: on Linux as an argument
// vector, on Windows as one line quoted by the rules by which the player reads
// it back (CommandLine.h). No character of a file name has a meaning.
//
// The system's own calls are in PlayerProcess_linux.cpp and
// PlayerProcess_windows.cpp.

#include "Handshake.h"
#include "HResult.h"
#include "MessageLoop.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

// A process's number, as the system shows it (a process id).
using ProcessNumber = std::int64_t;

class PlayerProcess {
public:
    // How long Start waits for the player's report, or for its next progress note.
    static constexpr std::chrono::milliseconds ReportLimit{5000};
    // How long Stop lets the player end by itself before it kills it.
    static constexpr std::chrono::milliseconds StopLimit{500};
    // How long a player that has reported its failure may take to say why on
    // standard error and end, before it is killed.
    static constexpr std::chrono::milliseconds FailureGrace{250};

    // Starts the player on file. On success stores the running player in started
    // and returns S_OK; otherwise returns the player's code, or
    // CO_E_SERVER_EXEC_FAILURE (it did not start or ended without a report) or
    // RPC_E_TIMEOUT (no report in time), and no player is left behind.
    static HRESULT Start(const std::filesystem::path& executable, const std::filesystem::path& file,
                         std::unique_ptr<PlayerProcess>& started);

    // Stops the player and waits for it.
    ~PlayerProcess();
    PlayerProcess(const PlayerProcess&) = delete;
    PlayerProcess& operator=(const PlayerProcess&) = delete;

    bool Running() const;
    ProcessNumber Id() const { return id_; }

    // The pipe from the player (ReadEndReport, Handshake.h). Open until the
    // player is stopped.
    PipeEnd ReportPipe() const { return report_; }

    // What the message loop watches for the playing's end (MessageLoop.h): on
    // Linux the report pipe, readable at the player's last word or its end; on
    // Windows the player's process, which sends its last word and then ends.
    Watchable EndSign() const;

private:
    // The system's names for the player: its process (its id on Linux, a handle
    // on Windows), its group (the process group's id, or the job object), and on
    // Windows the event by which it is asked to stop (Linux sends SIGTERM).
    struct Handles {
        std::intptr_t process = 0;
        std::intptr_t group = 0;
        std::intptr_t stop = 0;
    };

    PlayerProcess(ProcessNumber id, Handles handles, PipeEnd report);
    void WaitForEnd();
    // Asks the player to stop (askFirst), waits up to limit for it to end, then
    // ends its group; returns once the waiting thread has heard of its end.
    // Once it has returned, a second call does nothing.
    void End(bool askFirst, std::chrono::milliseconds limit);
    // Under mutex_, while the player has not been heard to end.
    void AskToStop();
    void EndGroup();
    // Waits until the player has ended, then ends what is left of its group
    // and, under mutex_, sets ended_.
    void AwaitEnd();
    void ReleaseHandles();
    // What Start does once the player runs: waits for its report and keeps it
    // or ends it.
    static HRESULT AwaitStart(std::unique_ptr<PlayerProcess> player, std::unique_ptr<PlayerProcess>& started);

    const ProcessNumber id_;
    const Handles handles_;
    const PipeEnd report_;
    mutable std::mutex mutex_;
    std::condition_variable endHeard_;
    bool ended_ = false;  // on Linux, reaped: from then on the id may name another process
    std::thread waiter_;
};
