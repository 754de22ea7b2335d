#include "Handshake.h"

#include "Hex.h"
#include "ReportPipe.h"

#include <string>

namespace {

constexpr std::size_t ReportLength = 9;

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

void SendReport(PipeEnd pipe, HRESULT code)
{
    WriteToPipe(pipe, FormatReport(code).text, ReportLength);
}

void SendProgress(PipeEnd pipe)
{
    WriteToPipe(pipe, "\n", 1);
}

HRESULT AwaitReport(PipeEnd pipe, std::chrono::milliseconds limit)
{
    using Clock = std::chrono::steady_clock;
    auto deadline = Clock::now() + limit;
    std::string line;
    while (line.size() < ReportLength) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return RPC_E_TIMEOUT;
        // No more than the rest of a report: what follows it is the playing's end.
        char buffer[ReportLength];
        std::size_t count = 0;
        const PipeRead read = ReadFromPipe(pipe, buffer, ReportLength - line.size(), left, count);
        if (read == PipeRead::Silent)
            return RPC_E_TIMEOUT;
        if (read == PipeRead::Closed)
            return CO_E_SERVER_EXEC_FAILURE;
        for (std::size_t i = 0; i < count; ++i) {
            if (line.empty() && buffer[i] == '\n')
                deadline = Clock::now() + limit;  // a progress note
            else
                line += buffer[i];
        }
    }
    return ParseReport(line);
}

HRESULT ReadEndReport(PipeEnd pipe)
{
    // The playing has ended: what the player said is in the pipe already. The
    // limit is for a pipe still held open by something the player left behind.
    constexpr std::chrono::milliseconds limit{500};
    char buffer[ReportLength];
    std::size_t count = 0;
    if (ReadFromPipe(pipe, buffer, ReportLength, limit, count) != PipeRead::Data)
        return MIDI_E_PLAYERENDED;
    return ParseReport(std::string(buffer, count));
}
