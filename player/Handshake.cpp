#include "Handshake.h"

#include "Hex.h"

#include <cerrno>
#include <poll.h>
#include <unistd.h>

#include <string>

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
    // Nine bytes go through a pipe in one piece. A failure means that the starter
    // is gone, and it has nothing more to learn.
    ReportLine line = FormatReport(code);
    while (write(fd, line.text, 9) < 0 && errno == EINTR) {
    }
}

HRESULT AwaitReport(int fd, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + limit;
    std::string received;
    while (received.size() < 9) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return RPC_E_TIMEOUT;
        pollfd ready{fd, POLLIN, 0};
        int polled = poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0)
            return RPC_E_TIMEOUT;
        char buffer[16];
        ssize_t count = polled < 0 ? -1 : read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return CO_E_SERVER_EXEC_FAILURE;
        received.append(buffer, count);
    }
    std::uint32_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        char c = received[i];
        int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (digit < 0)
            return CO_E_SERVER_EXEC_FAILURE;
        bits = bits << 4 | digit;
    }
    return received.size() == 9 && received[8] == '\n' ? MakeHResult(bits) : CO_E_SERVER_EXEC_FAILURE;
}
