#include "SoundServer.h"

#include "Processes.h"

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

SoundServer::SoundServer(const fs::path& folder)
{
    fs::create_directories(folder / "runtime");
    fs::permissions(folder / "runtime", fs::perms::owner_all);
    const fs::path socket = folder / "pulse.sock";
    // The sink is loaded first, so that the socket appears only once there is
    // somewhere to play.
    const std::string sink = "module-null-sink sink_name=out rate=44100";
    const std::string protocol = "module-native-protocol-unix socket=" + socket.string() + " auth-anonymous=1";
    const std::string log = (folder / "pulse.log").string();
    // Everything for the child is made here: between fork and exec a copy of a
    // process with threads must not allocate.
    std::vector<std::string> environment = {"HOME=" + folder.string(),
                                            "XDG_RUNTIME_DIR=" + (folder / "runtime").string()};
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry = *variable;
        if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_RUNTIME_DIR="))
            environment.emplace_back(entry);
    }
    std::vector<std::string> arguments = {"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1",
                                          "--disallow-exit", "--use-pid-file=no", "-L", sink, "-L", protocol};
    std::vector<char*> argv, envp;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        execvpe(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    if (pid_ > 0 && WaitUntil([&] { return fs::exists(socket); }))
        address_ = "unix:" + socket.string();
}

SoundServer::~SoundServer()
{
    Kill();
}

void SoundServer::Kill()
{
    if (pid_ <= 0)
        return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

void SoundServer::Freeze()
{
    kill(pid_, SIGSTOP);
}

void SoundServer::Resume()
{
    kill(pid_, SIGCONT);
}
