#pragma once
// The stored links of the music-piece player: for each piece, the container data
// of an OLE link to its media file, built from fixed values so that the same
// bytes come out on any machine.
//
//     container data     "BDOC", draw aspect 1, size, then the compound file
//     compound file      root class: the link class; streams "\x01Ole" (the
//                        link) and "\x02OlePres000" (the cached picture)
//     link stream        the file moniker: short path, long path, shell link
//     presentation       a metafile with one 24-bit picture: the file type's icon
//                        above the file's long name on a grey band

#include "Bytes.h"

#include <cstdint>
#include <string>
#include <vector>

// A moment as the calendar gives it, in UTC.
struct CalendarTime {
    int year, month, day, hour, minute, second;
};

struct Piece {
    std::string container;  // "OleCanyon"
    std::string longPath;   // "C:\WINDOWS\MEDIA\Canyon.mid"
    std::string shortPath;  // "C:\WINDOWS\MEDIA\CANYON.MID"
    int pictureWidth;       // pixels; the picture is 59 high
    std::size_t shellLinkSize;
    std::uint32_t fileSize;
    CalendarTime fileWritten;
    bool linkUpdated;       // the link stream records its update times
    CalendarTime linkUpdate;
};

// The three pieces, in the order of the list.
const std::vector<Piece>& Pieces();

Bytes ContainerData(const Piece& piece);
Bytes LinkStreamOf(const Piece& piece);
Bytes PresentationStream(const Piece& piece);
Bytes ShellLink(const Piece& piece);

// The picture as rows of 0xRRGGBB pixels, top row first.
std::vector<std::vector<std::uint32_t>> Picture(const Piece& piece);

// 100-nanosecond steps since 1 January 1601 (a FILETIME), and the two 16-bit
// halves of an MS-DOS date and time.
std::uint64_t FileTime(const CalendarTime& time);
std::uint16_t DosDate(const CalendarTime& time);
std::uint16_t DosTime(const CalendarTime& time);

// The bytes as the player's form keeps its containers' Data, in a file beside it
// (musicplay/Form1.OleCanyon.Data.hex): in hexadecimal, 32 bytes to a line.
std::string BlockFileText(const Bytes& data);

// The name of that file: "Form1.OleCanyon.Data.hex".
std::string BlockFileName(const Piece& piece);
