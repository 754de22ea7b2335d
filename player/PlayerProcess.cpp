#include "PlayerProcess.h"

#include "Handshake.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int ReportFd = 3;

// In the child, between fork and exec: only calls that are safe in a copy of a
// process whose other threads have vanished, so no allocation and no locks.
[[noreturn]] void BecomePlayer(char* const argv[], int reportWrite, pid_t parent)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);

    // A process group of its own, which takes in whatever the player starts, so
    // that ending the group ends them all. The group is in the background of the
    // program's terminal, if it has one; where "stty tostop" is set there, the
    // player's first message to it would stop the player (SIGTTOU) before it
    // could report. Ignored, the signal is not sent and the message is written;
    // the setting lasts across exec.
    setpgid(0, 0);
    signal(SIGTTOU, SIG_IGN);

    // The write end of the pipe becomes descriptor 3, open across exec; every
    // other descriptor above 2 closes.
    if (reportWrite == ReportFd)
        fcntl(ReportFd, F_SETFD, 0);
    else if (dup2(reportWrite, ReportFd) < 0)
        _exit(127);
    close_range(ReportFd + 1, ~0U, 0);

    // End with the starting thread. If that has already ended, the request came
    // too late to take effect: the parent is then no longer the one we knew.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);

    execv(argv[0], argv);
    _exit(127);  // the starter sees the pipe close without a report
}

}  // namespace

HRESULT PlayerProcess::Start(const std::filesystem::path& executable, const std::filesystem::path& file,
                             std::unique_ptr<PlayerProcess>& started)
{
    std::vector<std::string> arguments = {executable.string(), "--report-fd=" + std::to_string(ReportFd),
                                          file.string()};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        return CO_E_SERVER_EXEC_FAILURE;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        BecomePlayer(argv.data(), report[1], parent);
    close(report[1]);
    if (pid < 0) {
        close(report[0]);
        return CO_E_SERVER_EXEC_FAILURE;
    }
    // Also here, so that the group is there before any signal is sent to it,
    // whichever of the two processes runs first.
    setpgid(pid, pid);

    std::unique_ptr<PlayerProcess> player(new PlayerProcess(pid, report[0]));
    const HRESULT result = AwaitReport(report[0], ReportLimit);
    if (Succeeded(result))
        started = std::move(player);
    else if (result == CO_E_SERVER_EXEC_FAILURE || result == RPC_E_TIMEOUT)
        player->End(SIGKILL, std::chrono::milliseconds(0));
    else
        player->End(0, FailureGrace);  // it reported, and says why on standard error before it ends
    return result;
}

PlayerProcess::PlayerProcess(pid_t pid, int report) : pid_(pid), report_(report), waiter_([this] { WaitForEnd(); })
{
}

PlayerProcess::~PlayerProcess()
{
    End(SIGTERM, StopLimit);
    close(report_);
}

bool PlayerProcess::Running() const
{
    std::lock_guard lock(mutex_);
    return !reaped_;
}

void PlayerProcess::WaitForEnd()
{
    // Waits without reaping, so that the process id stays the player's while End
    // may still send it a signal; then reaps under the lock.
    siginfo_t info{};
    while (waitid(P_PID, pid_, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard lock(mutex_);
    // Whatever the player left behind ends with it. Until the player is reaped,
    // its process id cannot name another group.
    kill(-pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    reaped_ = true;
    ended_.notify_all();
}

// Sends signal to the player's group (0: none), waits up to limit for the
// player to end, then kills the group; returns once the player is reaped. Once
// it has returned, a second call does nothing.
void PlayerProcess::End(int signal, std::chrono::milliseconds limit)
{
    {
        std::unique_lock lock(mutex_);
        if (!reaped_) {
            kill(-pid_, signal);
            if (!ended_.wait_for(lock, limit, [this] { return reaped_; }))
                kill(-pid_, SIGKILL);
        }
    }
    if (waiter_.joinable())
        waiter_.join();
}
