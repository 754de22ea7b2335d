#pragma once
// The report pipe from a media player to its starter (Handshake.h), made and
// read with the system's own calls: ReportPipe_linux.cpp, ReportPipe_windows.cpp.

#include "Handshake.h"

#include <chrono>
#include <cstddef>

// Makes a pipe whose ends no started program inherits unless it is given one.
// On Windows the read end is waited on with a limit (an overlapped named pipe's).
bool MakeReportPipe(PipeEnd& readEnd, PipeEnd& writeEnd);

void ClosePipeEnd(PipeEnd end);

// Writes all of text; a failure means that the reader is gone, and is ignored.
void WriteToPipe(PipeEnd writeEnd, const char* text, std::size_t length);

enum class PipeRead {
    Data,    // count bytes came, at least one
    Closed,  // the writer has closed its end (or the pipe failed)
    Silent,  // nothing came within the limit
};

// Reads at most size bytes into buffer, waiting at most limit for the first.
PipeRead ReadFromPipe(PipeEnd readEnd, char* buffer, std::size_t size, std::chrono::milliseconds limit,
                      std::size_t& count);
