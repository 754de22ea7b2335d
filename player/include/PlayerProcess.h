#pragma once
// A running media player, started as a child process:
//
//     midiplayer --report-fd=3 /path/to/file.mid
//
// Start waits until the player reports that the piece plays or why it does not
// (Handshake.h), for as long as the player tells of progress, but no more than a
// few seconds of its silence. The report pipe stays open while the piece plays:
// the player's word when the playing ends by itself comes through it
// (ReportDescriptor). The player runs in a process group of
// its own, with any process it starts. It ends by itself at the end of the piece;
// Stop ends it at once. Either way the rest of its group ends with it, and it is
// reaped at once by a thread that waits for it, so that no finished player
// lingers as a zombie. When the thread that started a player ends (with the
// program, when it is killed), the system sends the player SIGTERM, and it ends
// too.
//
// The command is an argument vector handed to the system as it is: no shell
// reads it, so no character of a file name has a meaning.

#include "HResult.h"

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <sys/types.h>
#include <thread>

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
    pid_t Id() const { return pid_; }

    // The pipe from the player, readable once its playing has ended
    // (ReadEndReport, Handshake.h). Open until the player is stopped.
    int ReportDescriptor() const { return report_; }

private:
    PlayerProcess(pid_t pid, int report);
    void WaitForEnd();
    void End(int signal, std::chrono::milliseconds limit);

    const pid_t pid_;
    const int report_;
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    bool reaped_ = false;  // from then on pid_ may name another process
    std::thread waiter_;
};
