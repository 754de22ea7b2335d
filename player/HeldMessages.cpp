#include "HeldMessages.h"

#include <fluidsynth.h>

#include <fcntl.h>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The synthesizer's warnings and errors go where the libraries' messages go;
// its information ("Using PulseAudio driver") and debugging lines go nowhere.
void LogToStandardError(int, const char* message, void*)
{
    dprintf(STDERR_FILENO, "synthesizer: %s\n", message);
}

void WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = write(fd, text.data(), text.size());
        if (written <= 0)
            return;
        text.remove_prefix(written);
    }
}

}  // namespace

HeldMessages::HeldMessages()
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN})
        fluid_set_log_function(level, LogToStandardError, nullptr);
    for (int level : {FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);

    standardError_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    held_ = memfd_create("midiplayer-messages", MFD_CLOEXEC);
    if (standardError_ < 0 || held_ < 0 || dup2(held_, STDERR_FILENO) < 0) {
        if (held_ >= 0)
            close(held_);
        held_ = -1;
    }
}

HeldMessages::~HeldMessages()
{
    if (held_ >= 0)
        close(held_);
    if (standardError_ >= 0)
        close(standardError_);
}

void HeldMessages::Drop()
{
    if (held_ < 0)
        return;
    const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        dup2(nowhere, STDERR_FILENO);
        close(nowhere);
    }
    close(held_);
    held_ = -1;
}

void HeldMessages::Fail(const std::string& message)
{
    const int out = standardError_ >= 0 ? standardError_ : STDERR_FILENO;
    WriteAll(out, "midiplayer: " + message + "\n");
    if (held_ < 0)
        return;
    const off_t size = lseek(held_, 0, SEEK_END);
    if (size <= 0)
        return;
    std::string text(size, '\0');
    if (pread(held_, text.data(), text.size(), 0) != size)
        return;
    // A message cut short by its writer still gets a line of its own; blank
    // lines are left out.
    for (std::string_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        if (end != 0)
            WriteAll(out, "midiplayer: " + std::string(rest.substr(0, end)) + "\n");
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
}
