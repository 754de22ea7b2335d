#include "HeldMessages.h"

#include <fluidsynth.h>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>

namespace {

// Once the messages are dropped or the held ones have reached their limit, the
// synthesizer's are not even written. A temporary file can grow, so the
// synthesizer's lines are counted and stop at the limit; they are the many.
std::atomic<bool> synthesizerQuiet = false;
std::atomic<bool> synthesizerCut = false;  // a line of its did not fit
std::atomic<std::size_t> synthesizerWritten = 0;

// The synthesizer's warnings and errors go where the libraries' messages go;
// its information ("Using WASAPI driver") and debugging lines go nowhere.
void LogToStandardError(int, const char* message, void*)
{
    if (synthesizerQuiet)
        return;
    const std::string line = std::string("synthesizer: ") + message + "\n";
    if (synthesizerWritten + line.size() > HeldMessages::HeldLimit ||
        _write(2, line.data(), static_cast<unsigned>(line.size())) < 0) {
        synthesizerCut = true;
        synthesizerQuiet = true;
        return;
    }
    synthesizerWritten += line.size();
}

// Writes text to fd. A pipe that nobody reads holds a write on Windows until
// it is read: the text goes to the real standard error in one write, after the
// report, when the starter has already heard why.
void WriteAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const int written = _write(fd, text.data(), static_cast<unsigned>(text.size()));
        if (written <= 0)
            return;
        text.remove_prefix(written);
    }
}

// Descriptor 2 of the C library and the process's standard error handle, which
// other libraries may write to, name the same file. False when fd cannot be had.
bool SetStandardError(int fd)
{
    if (_dup2(fd, 2) < 0)
        return false;
    SetStdHandle(STD_ERROR_HANDLE, reinterpret_cast<HANDLE>(_get_osfhandle(2)));
    return true;
}

// A file in the temporary folder that goes when it is closed, kept in memory
// by the system as long as it can.
int HeldFile()
{
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    if (GetTempPathW(MAX_PATH + 1, folder) == 0 || GetTempFileNameW(folder, L"mpl", 0, name) == 0)
        return -1;
    HANDLE file = CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DeleteFileW(name);
        return -1;
    }
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_RDWR | _O_BINARY);
    if (fd < 0)
        CloseHandle(file);
    return fd;
}

}  // namespace

HeldMessages::HeldMessages()
{
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN})
        fluid_set_log_function(level, LogToStandardError, nullptr);
    for (int level : {FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);

    standardError_ = _dup(2);
    held_ = HeldFile();
    if (standardError_ < 0 || held_ < 0 || !SetStandardError(held_)) {
        if (held_ >= 0)
            _close(held_);
        held_ = -1;
    }
}

HeldMessages::~HeldMessages()
{
    if (held_ >= 0)
        _close(held_);
    if (standardError_ >= 0)
        _close(standardError_);
}

void HeldMessages::Drop()
{
    synthesizerQuiet = true;
    if (held_ < 0)
        return;
    const int nowhere = _open("NUL", _O_WRONLY | _O_BINARY);
    if (nowhere >= 0) {
        SetStandardError(nowhere);
        _close(nowhere);
    }
    _close(held_);
    held_ = -1;
}

void HeldMessages::Fail(const std::string& message)
{
    synthesizerQuiet = true;
    const int out = standardError_ >= 0 ? standardError_ : 2;
    WriteAll(out, "midiplayer: " + message + "\n");
    if (held_ < 0)
        return;
    const long size = _lseek(held_, 0, SEEK_CUR);
    if (size <= 0)
        return;
    const long kept = std::min<long>(size, HeldLimit);
    std::string text(kept, '\0');
    if (_lseek(held_, 0, SEEK_SET) != 0 || _read(held_, text.data(), kept) != kept)
        return;
    WriteAll(out, MarkedLines(text, synthesizerCut || static_cast<std::size_t>(size) >= HeldLimit));
}
