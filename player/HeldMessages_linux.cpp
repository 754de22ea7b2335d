#include "HeldMessages.h"

#include <fluidsynth.h>

#include <atomic>
#include <fcntl.h>
#include <poll.h>
#include <string_view>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// Once the messages are dropped or the held ones have reached their limit, the
// synthesizer's are not even written: a complaint about each of millions of
// notes would cost the player a system call each.
std::atomic<bool> synthesizerQuiet = false;
std::atomic<bool> synthesizerCut = false;  // a line of its did not fit

// The synthesizer's warnings and errors go where the libraries' messages go;
// its information ("Using PulseAudio driver") and debugging lines go nowhere.
void LogToStandardError(int, const char* message, void*)
{
    if (!synthesizerQuiet && dprintf(STDERR_FILENO, "synthesizer: %s\n", message) < 0) {
        synthesizerCut = true;
        synthesizerQuiet = true;
    }
}

// Writes text to fd, waiting no more than limit for a reader to make room.
// Returns false when it gave up, or fd is no longer read.
bool WriteAll(int fd, std::string_view text, std::chrono::milliseconds limit)
{
    while (!text.empty()) {
        pollfd room{fd, POLLOUT, 0};
        if (poll(&room, 1, static_cast<int>(limit.count())) <= 0)
            return false;
        const ssize_t written = write(fd, text.data(), text.size());
        if (written <= 0)
            return false;
        text.remove_prefix(written);
    }
    return true;
}

}  // namespace

HeldMessages::HeldMessages()
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN})
        fluid_set_log_function(level, LogToStandardError, nullptr);
    for (int level : {FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);

    standardError_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
    // A file of HeldLimit bytes that cannot grow: writes beyond it fail. What was
    // written is what lies before the offset, which descriptor 2 shares.
    held_ = memfd_create("midiplayer-messages", MFD_CLOEXEC | MFD_ALLOW_SEALING);
    if (held_ >= 0 && (ftruncate(held_, HeldLimit) != 0 || fcntl(held_, F_ADD_SEALS, F_SEAL_GROW | F_SEAL_SHRINK) != 0)) {
        close(held_);
        held_ = -1;
    }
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
    synthesizerQuiet = true;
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
    synthesizerQuiet = true;
    const int out = standardError_ >= 0 ? standardError_ : STDERR_FILENO;
    if (!WriteAll(out, "midiplayer: " + message + "\n", WriteLimit) || held_ < 0)
        return;
    const off_t size = lseek(held_, 0, SEEK_CUR);
    if (size <= 0)
        return;
    std::string text(size, '\0');
    if (pread(held_, text.data(), text.size(), 0) != size)
        return;
    // A write that does not fit fails whole; the synthesizer's are the many.
    WriteAll(out, MarkedLines(text, synthesizerCut || static_cast<std::size_t>(size) >= HeldLimit), WriteLimit);
}
