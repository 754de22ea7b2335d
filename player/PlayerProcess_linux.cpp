#include "PlayerProcess.h"

#include "ReportPipe.h"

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

    PipeEnd readEnd, writeEnd;
    if (!MakeReportPipe(readEnd, writeEnd))
        return CO_E_SERVER_EXEC_FAILURE;
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid == 0)
        BecomePlayer(argv.data(), static_cast<int>(writeEnd), parent);
    ClosePipeEnd(writeEnd);
    if (pid < 0) {
        ClosePipeEnd(readEnd);
        return CO_E_SERVER_EXEC_FAILURE;
    }
    // Also here, so that the group is there before any signal is sent to it,
    // whichever of the two processes runs first.
    setpgid(pid, pid);

    return AwaitStart(std::unique_ptr<PlayerProcess>(new PlayerProcess(pid, Handles{pid, pid, 0}, readEnd)), started);
}

Watchable PlayerProcess::EndSign() const
{
    return report_;
}

void PlayerProcess::AwaitEnd()
{
    // Waits without reaping, so that the process id stays the player's while End
    // may still send it a signal; then reaps under the lock.
    const auto pid = static_cast<pid_t>(handles_.process);
    siginfo_t info{};
    while (waitid(P_PID, pid, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
    }
    std::lock_guard lock(mutex_);
    // Whatever the player left behind ends with it. Until the player is reaped,
    // its process id cannot name another group.
    EndGroup();
    waitpid(pid, nullptr, 0);
    ended_ = true;
}

void PlayerProcess::AskToStop()
{
    kill(-static_cast<pid_t>(handles_.group), SIGTERM);
}

void PlayerProcess::EndGroup()
{
    kill(-static_cast<pid_t>(handles_.group), SIGKILL);
}

void PlayerProcess::ReleaseHandles()
{
    // A process id and a group id are numbers, not held by the program.
}
