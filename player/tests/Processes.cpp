#include "Processes.h"

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fcntl.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The text of a file in /proc, "" when it cannot be read: a process may end
// between the listing of /proc and the reading of its files. (The C++ streams
// would throw on such a read error.)
std::string ReadProcFile(const fs::path& path)
{
    std::string text;
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return text;
    char buffer[4096];
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, count);
    close(fd);
    return text;
}

} // namespace

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    for (auto end = std::chrono::steady_clock::now() + limit; std::chrono::steady_clock::now() < end;) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

bool Gone(pid_t pid)
{
    return kill(pid, 0) != 0 && errno == ESRCH;
}

std::set<pid_t> ChildProcesses(pid_t parent, const std::string& name)
{
    std::set<pid_t> children;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator("/proc", error)) {
        // Each process has a folder named by its number; /proc holds other things too.
        const std::string number = entry.path().filename();
        if (number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // /proc/PID/stat reads "PID (NAME) STATE PARENT ...": the name may hold
        // blanks and parentheses, so the fields after it are found from the last ')'.
        const std::string stat = ReadProcFile(entry.path() / "stat");
        const auto open = stat.find('(');
        const auto close = stat.rfind(')');
        if (open == std::string::npos || close == std::string::npos || close < open)
            continue;
        std::istringstream rest(stat.substr(close + 1));
        char state = 0;
        pid_t ppid = 0;
        rest >> state >> ppid;
        if (ppid == parent && stat.substr(open + 1, close - open - 1) == name)
            children.insert(static_cast<pid_t>(std::stol(number)));
    }
    return children;
}

std::vector<std::string> CommandLine(pid_t pid)
{
    std::istringstream text(ReadProcFile("/proc/" + std::to_string(pid) + "/cmdline"));
    std::vector<std::string> arguments;
    for (std::string argument; std::getline(text, argument, '\0');)
        arguments.push_back(argument);
    return arguments;
}
