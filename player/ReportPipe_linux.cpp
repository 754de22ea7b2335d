#include "ReportPipe.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

bool MakeReportPipe(PipeEnd& readEnd, PipeEnd& writeEnd)
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        return false;
    readEnd = ends[0];
    writeEnd = ends[1];
    return true;
}

void ClosePipeEnd(PipeEnd end)
{
    close(static_cast<int>(end));
}

void WriteToPipe(PipeEnd writeEnd, const char* text, std::size_t length)
{
    while (write(static_cast<int>(writeEnd), text, length) < 0 && errno == EINTR) {
    }
}

PipeRead ReadFromPipe(PipeEnd readEnd, char* buffer, std::size_t size, std::chrono::milliseconds limit,
                      std::size_t& count)
{
    const int fd = static_cast<int>(readEnd);
    for (;;) {
        pollfd ready{fd, POLLIN, 0};
        const int polled = poll(&ready, 1, static_cast<int>(limit.count()));
        if (polled < 0 && errno == EINTR)
            continue;  // a signal's handler ran: the caller counts the time again
        if (polled == 0)
            return PipeRead::Silent;
        const ssize_t done = polled < 0 ? -1 : read(fd, buffer, size);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return PipeRead::Closed;
        count = static_cast<std::size_t>(done);
        return PipeRead::Data;
    }
}
