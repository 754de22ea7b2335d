// The player's report, read by AwaitReport from any bytes that come in any pieces.
//
// The first byte says whether the player keeps its end open after sending
// (bit 0); the rest are pieces, each a length byte (1 to 16 bytes follow) and
// its bytes. A local socket of packets hands the reader one piece per read, as a
// pipe may when the player writes in parts.
//
// Properties: the result is what Expected says from the pieces alone; the report
// that FormatReport writes for the code in the first four bytes reads back as
// that code.

#include "Handshake.h"

#include "FuzzCheck.h"

#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// The reader reads each piece, no more than the rest of a report from it (a
// socket of packets drops what a read leaves of a packet), skips line breaks
// that come before a report (the player's notes of progress), and stops at nine
// bytes; they must be exactly eight upper-case hexadecimal digits and a line
// break.
HRESULT Expected(const std::vector<std::string>& pieces, bool keptOpen)
{
    std::string received;
    for (const std::string& piece : pieces) {
        if (received.size() >= 9)
            break;
        for (char c : piece.substr(0, 9 - received.size())) {
            if (!(received.empty() && c == '\n'))
                received += c;
        }
    }
    if (received.size() < 9)
        return keptOpen ? RPC_E_TIMEOUT : CO_E_SERVER_EXEC_FAILURE;
    if (received[8] != '\n' || received.find_first_not_of("0123456789ABCDEF") != 8)
        return CO_E_SERVER_EXEC_FAILURE;
    return MakeHResult(static_cast<std::uint32_t>(std::stoul(received.substr(0, 8), nullptr, 16)));
}

// Sends the pieces over a fresh pair of sockets and reads the report at the other end.
HRESULT Received(const std::vector<std::string>& pieces, bool keptOpen, std::chrono::milliseconds limit)
{
    int ends[2];
    FUZZ_CHECK(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) == 0);
    for (const std::string& piece : pieces)
        FUZZ_CHECK(write(ends[1], piece.data(), piece.size()) == static_cast<ssize_t>(piece.size()));
    if (!keptOpen)
        close(ends[1]);
    const HRESULT result = AwaitReport(ends[0], limit);
    close(ends[0]);
    if (keptOpen)
        close(ends[1]);
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool keptOpen = (data[0] & 1) != 0;
    std::vector<std::string> pieces;
    // Few pieces: the socket's buffer holds them all before anyone reads.
    for (std::size_t at = 1; at < size && pieces.size() < 16;) {
        const std::size_t length = std::min<std::size_t>(data[at] % 16 + 1, size - at - 1);
        if (length == 0)
            break;
        pieces.emplace_back(reinterpret_cast<const char*>(data) + at + 1, length);
        at += 1 + length;
    }
    // A report that cannot come is waited for briefly, the wait itself is not what
    // is tried here; any other is there at once, and a reader that waits for it
    // anyway runs into the fuzzer's time limit.
    const HRESULT expected = Expected(pieces, keptOpen);
    FUZZ_CHECK(Received(pieces, keptOpen, expected == RPC_E_TIMEOUT ? 1ms : 60s) == expected);

    if (size >= 4) {
        std::uint32_t bits;
        std::memcpy(&bits, data, sizeof bits);
        const ReportLine line = FormatReport(MakeHResult(bits));
        FUZZ_CHECK(Received({std::string(line.text, 9)}, false, 60s) == MakeHResult(bits));
    }
    return 0;
}
