#pragma once
// The one message a media player sends to the program that started it, over a
// pipe: its result code as eight hexadecimal digits and a line break, once the
// file is read and the sound system is open ("00000000\n") or as soon as that
// fails ("80070002\n" for a missing file). The starter waits for it with a time
// limit, so that a player that hangs cannot hang the program.

#include "HResult.h"

#include <chrono>

// Room for one report: eight digits, the line break and a terminating zero.
struct ReportLine {
    char text[10];
};

// The line for a code: 0x80070002 gives "80070002\n".
ReportLine FormatReport(HRESULT code);

// Writes the report to fd; a starter that has gone away is ignored.
void SendReport(int fd, HRESULT code);

// Waits for the report on fd for at most limit. A pipe that closes without a
// well-formed report gives CO_E_SERVER_EXEC_FAILURE, silence RPC_E_TIMEOUT.
HRESULT AwaitReport(int fd, std::chrono::milliseconds limit);
