#include "Handshake.h"

#include "Hex.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include <string>

namespace {

constexpr std::size_t ReportLength = 9;

// Writes all of text to fd; a failure means that the starter is gone, and it has
// nothing more to learn. A report goes through a pipe in one piece.
void Send(int fd, const char* text, std::size_t length)
{
    while (write(fd, text, length) < 0 && errno == EINTR) {
    }
}

HRESULT ParseReport(const std::string& line)
{
    if (line.size() != ReportLength || line[8] != '\n')
        return CO_E_SERVER_EXEC_FAILURE;
    std::uint32_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        char c = line[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return CO_E_SERVER_EXEC_FAILURE;
        bits = bits << 4 | digit;
    }
    return MakeHResult(bits);
}

}  // namespace

ReportLine FormatReport(HRESULT code)
{
    ReportLine line{};
    auto bits = static_cast<std::uint32_t>(code);
    for (int i = 7; i >= 0; --i, bits >>= 4)
        line.text[i] = HexDigit(static_cast<int>(bits & 0xF));
    line.text[8] = '\n';
    return line;
}

void SendReport(int fd, HRESULT code)
{
    Send(fd, FormatReport(code).text, ReportLength);
}

void SendProgress(int fd)
{
    Send(fd, "\n", 1);
}

HRESULT AwaitReport(int fd, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + limit;
    std::string line;
    while (line.size() < ReportLength) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return RPC_E_TIMEOUT;
        pollfd ready{fd, POLLIN, 0};
        int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0)
            return RPC_E_TIMEOUT;
        // No more than the rest of a report: what follows it is the playing's end.
        char buffer[ReportLength];
        ssize_t count = polled < 0 ? -1 : read(fd, buffer, ReportLength - line.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return CO_E_SERVER_EXEC_FAILURE;
        for (ssize_t i = 0; i < count; ++i) {
            if (line.empty() && buffer[i] == '\n')
                deadline = Clock::now() + limit;  // a progress note
            else
                line += buffer[i];
        }
    }
    return ParseReport(line);
}

HRESULT ReadEndReport(int fd)
{
    char buffer[ReportLength];
    ssize_t count;
    while ((count = read(fd, buffer, ReportLength)) < 0 && errno == EINTR) {
    }
    if (count <= 0)
        return MIDI_E_PLAYERENDED;
    return ParseReport(std::string(buffer, count));
}
