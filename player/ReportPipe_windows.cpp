#include "ReportPipe.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace {

HANDLE AsHandle(PipeEnd end)
{
    return reinterpret_cast<HANDLE>(end);
}

}  // namespace

// An anonymous pipe cannot be waited on with a limit: the read end is the
// server end of a named pipe opened for overlapped reads, the write end its one
// client, opened here at once. Its name is unique to this process and pipe; a
// second instance cannot be made under it, and no other machine may connect.
bool MakeReportPipe(PipeEnd& readEnd, PipeEnd& writeEnd)
{
    static std::atomic<unsigned> made = 0;
    const std::wstring name = L"\\\\.\\pipe\\kivocode-report-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++made);
    HANDLE server = CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
                                     PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
                                     4096, 0, nullptr);
    if (server == INVALID_HANDLE_VALUE)
        return false;
    HANDLE client = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (client == INVALID_HANDLE_VALUE) {
        CloseHandle(server);
        return false;
    }
    readEnd = reinterpret_cast<PipeEnd>(server);
    writeEnd = reinterpret_cast<PipeEnd>(client);
    return true;
}

void ClosePipeEnd(PipeEnd end)
{
    CloseHandle(AsHandle(end));
}

void WriteToPipe(PipeEnd writeEnd, const char* text, std::size_t length)
{
    while (length > 0) {
        DWORD written = 0;
        if (!WriteFile(AsHandle(writeEnd), text, static_cast<DWORD>(length), &written, nullptr) || written == 0)
            return;
        text += written;
        length -= written;
    }
}

PipeRead ReadFromPipe(PipeEnd readEnd, char* buffer, std::size_t size, std::chrono::milliseconds limit,
                      std::size_t& count)
{
    HANDLE pipe = AsHandle(readEnd);
    OVERLAPPED reading{};
    reading.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (reading.hEvent == nullptr)
        return PipeRead::Closed;
    PipeRead result = PipeRead::Closed;
    if (ReadFile(pipe, buffer, static_cast<DWORD>(size), nullptr, &reading) || GetLastError() == ERROR_IO_PENDING) {
        // Cancelled after the limit; a read that completes meanwhile still counts.
        if (WaitForSingleObject(reading.hEvent, static_cast<DWORD>(limit.count())) == WAIT_TIMEOUT)
            CancelIoEx(pipe, &reading);
        DWORD done = 0;
        if (GetOverlappedResult(pipe, &reading, &done, TRUE) && done > 0) {
            count = done;
            result = PipeRead::Data;
        } else if (GetLastError() == ERROR_OPERATION_ABORTED) {
            result = PipeRead::Silent;
        }
    }
    CloseHandle(reading.hEvent);
    return result;
}
