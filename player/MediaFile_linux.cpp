#include "MediaFile.h"

#include "PlayerError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the file however the reading ends.
struct FileDescriptor {
    explicit FileDescriptor(int fd) : fd(fd) {}
    ~FileDescriptor()
    {
        if (fd >= 0)
            close(fd);
    }
    const int fd;
};

PlayerError OpenError(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return PlayerError(HResultFromWin32(2), "the file does not exist");
    case EACCES:
    case EPERM:
        return PlayerError(HResultFromWin32(5), "no permission to read the file");
    default:
        return PlayerError(HResultFromWin32(30), "the file cannot be read");
    }
}

}  // namespace

std::vector<std::uint8_t> ReadMediaFile(const std::string& path)
{
    // Opening a FIFO waits for a writer, and a device may wait too; neither is a
    // MIDI file. Opened without waiting, they are told apart by their type below.
    // A plain file reads as usual whether or not the flag is set.
    FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd < 0)
        throw OpenError(errno);
    struct stat status {};
    if (fstat(file.fd, &status) != 0)
        throw OpenError(errno);
    if (S_ISDIR(status.st_mode))
        throw PlayerError(HResultFromWin32(5), "the path names a folder");
    if (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) > MaxMediaFileSize)
        throw PlayerError(MIDI_E_INVALIDFILE, "not a MIDI file: too large or not a plain file");

    std::vector<std::uint8_t> bytes(status.st_size);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t count = read(file.fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw OpenError(errno);
        if (count == 0)
            break;  // the file shrank while it was read
        done += count;
    }
    bytes.resize(done);
    return bytes;
}
