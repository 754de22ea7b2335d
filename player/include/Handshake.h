#pragma once
// The messages a media player sends to the program that started it, over a pipe.
//
// While it starts, a line break alone every half second in which it has worked
// (reading the file, loading the sound font), then its result code as eight
// hexadecimal digits and a line break: "00000000\n" once the piece plays (its
// sound output is open), or, as soon as starting fails, the failure
// ("80070002\n" for a missing file). The starter waits for the report
// with a limit on silence, so that a player that stops answering cannot hang the
// program, while a slow one on a busy machine is not given up.
//
// A player that plays keeps the pipe open, and when the playing ends by itself it
// sends one more code: "00000000\n" at the end of the piece, a failure when the
// sound output failed. A pipe that closes without it means that the player ended
// without a word (it was killed).

#include "HResult.h"

#include <chrono>
#include <cstdint>

// One end of the report pipe, as the system names it: a descriptor on Linux, a
// handle on Windows.
using PipeEnd = std::intptr_t;

// Room for one report: eight digits, the line break and a terminating zero.
struct ReportLine {
    char text[10];
};

// The line for a code: 0x80070002 gives "80070002\n".
ReportLine FormatReport(HRESULT code);

// Writes the report to pipe; a starter that has gone away is ignored.
void SendReport(PipeEnd pipe, HRESULT code);

// Writes a progress note to pipe, likewise.
void SendProgress(PipeEnd pipe);

// Waits for the start report on pipe, for at most limit after the start or after
// the last progress note; reads nothing beyond the report. A pipe that closes
// without a well-formed report gives CO_E_SERVER_EXEC_FAILURE, silence
// RPC_E_TIMEOUT.
HRESULT AwaitReport(PipeEnd pipe, std::chrono::milliseconds limit);

// Reads the report of a playing's end from pipe, once the playing has ended (the
// pipe is readable, or the player's process has ended): its code,
// MIDI_E_PLAYERENDED when the pipe has closed without one, or
// CO_E_SERVER_EXEC_FAILURE for a line that is no report.
HRESULT ReadEndReport(PipeEnd pipe);
