#include "LinkData.h"

#include "CompoundFile.h"
#include "Hex.h"
#include "LinkStream.h"

#include <array>
#include <stdexcept>

namespace {

constexpr int pictureHeight = 59;
const Guid linkSourceClass = Guid::FromText("{00022603-0000-0000-C000-000000000046}");
const Guid shellLinkClass = Guid::FromText("{00021401-0000-0000-C000-000000000046}");
const Guid myComputerClass = Guid::FromText("{20D04FE0-3AEA-1069-A2D8-08002B30309D}");

void AppendGuid(ByteWriter& out, const Guid& guid)
{
    out.Append(Bytes(guid.bytes.begin(), guid.bytes.end()));
}

std::string AfterLastBackslash(const std::string& path)
{
    return path.substr(path.rfind('\\') + 1);
}

// Days from 1 January 1970 to a date of the Gregorian calendar.
std::int64_t DaysFromEpoch(int year, int month, int day)
{
    year -= month <= 2;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// Size in 0.01 mm of a length in pixels at 96 pixels per inch, rounded.
int HundredthsOfMillimetre(int pixels)
{
    return (pixels * 2540 + 48) / 96;
}

// A pixel font of 3 by 5 dots for the file names: capitals (small letters are
// drawn as capitals), digits and the few signs the names use.
const std::array<const char*, 5>& Glyph(char c)
{
    static const std::array<const char*, 5> letters[26] = {
        {".X.", "X.X", "XXX", "X.X", "X.X"}, {"XX.", "X.X", "XX.", "X.X", "XX."}, {".XX", "X..", "X..", "X..", ".XX"},
        {"XX.", "X.X", "X.X", "X.X", "XX."}, {"XXX", "X..", "XX.", "X..", "XXX"}, {"XXX", "X..", "XX.", "X..", "X.."},
        {".XX", "X..", "X.X", "X.X", ".XX"}, {"X.X", "X.X", "XXX", "X.X", "X.X"}, {"XXX", ".X.", ".X.", ".X.", "XXX"},
        {"..X", "..X", "..X", "X.X", ".X."}, {"X.X", "X.X", "XX.", "X.X", "X.X"}, {"X..", "X..", "X..", "X..", "XXX"},
        {"X.X", "XXX", "XXX", "X.X", "X.X"}, {"XX.", "X.X", "X.X", "X.X", "X.X"}, {".X.", "X.X", "X.X", "X.X", ".X."},
        {"XX.", "X.X", "XX.", "X..", "X.."}, {".X.", "X.X", "X.X", "XX.", ".XX"}, {"XX.", "X.X", "XX.", "X.X", "X.X"},
        {".XX", "X..", ".X.", "..X", "XX."}, {"XXX", ".X.", ".X.", ".X.", ".X."}, {"X.X", "X.X", "X.X", "X.X", "XXX"},
        {"X.X", "X.X", "X.X", "X.X", ".X."}, {"X.X", "X.X", "XXX", "XXX", "X.X"}, {"X.X", "X.X", ".X.", "X.X", "X.X"},
        {"X.X", "X.X", ".X.", ".X.", ".X."}, {"XXX", "..X", ".X.", "X..", "XXX"},
    };
    static const std::array<const char*, 5> digits[10] = {
        {"XXX", "X.X", "X.X", "X.X", "XXX"}, {".X.", "XX.", ".X.", ".X.", "XXX"}, {"XX.", "..X", ".X.", "X..", "XXX"},
        {"XX.", "..X", ".X.", "..X", "XX."}, {"X.X", "X.X", "XXX", "..X", "..X"}, {"XXX", "X..", "XX.", "..X", "XX."},
        {".XX", "X..", "XXX", "X.X", "XXX"}, {"XXX", "..X", ".X.", ".X.", ".X."}, {"XXX", "X.X", "XXX", "X.X", "XXX"},
        {"XXX", "X.X", "XXX", "..X", "XX."},
    };
    static const std::array<const char*, 5> fullStop = {"...", "...", "...", "...", ".X."};
    static const std::array<const char*, 5> apostrophe = {".X.", ".X.", "...", "...", "..."};
    static const std::array<const char*, 5> blank = {"...", "...", "...", "...", "..."};
    if (c >= 'A' && c <= 'Z')
        return letters[c - 'A'];
    if (c >= 'a' && c <= 'z')
        return letters[c - 'a'];
    if (c >= '0' && c <= '9')
        return digits[c - '0'];
    if (c == '.')
        return fullStop;
    if (c == '\'')
        return apostrophe;
    if (c == ' ')
        return blank;
    throw std::invalid_argument(std::string("no glyph for ") + c);
}

using Canvas = std::vector<std::vector<std::uint32_t>>;

void Fill(Canvas& canvas, int left, int top, int width, int height, std::uint32_t colour)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            canvas.at(y).at(x) = colour;
}

constexpr std::uint32_t black = 0x000000;
constexpr std::uint32_t white = 0xFFFFFF;
constexpr std::uint32_t grey = 0xC0C0C0;
constexpr std::uint32_t darkGrey = 0x808080;
constexpr std::uint32_t navy = 0x000080;

// The file type's icon, 24 by 32 pixels with its top left corner at (left, top):
// a page with a folded corner, a note on it and a keyboard at its foot.
void DrawIcon(Canvas& canvas, int left, int top)
{
    Fill(canvas, left, top, 24, 32, black);
    Fill(canvas, left + 1, top + 1, 22, 30, white);
    Fill(canvas, left + 17, top, 7, 7, white); // the folded corner cut away...
    for (int i = 0; i <= 6; ++i) {             // ...and drawn folded down
        canvas[top + i][left + 17] = black;
        canvas[top + 6][left + 17 + i] = black;
        canvas[top + i][left + 17 + i] = black;
    }
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < i; ++k)
            canvas[top + i][left + 18 + k] = grey;

    Fill(canvas, left + 11, top + 5, 1, 11, navy); // the note: stem, flag and head
    Fill(canvas, left + 12, top + 6, 2, 1, navy);
    Fill(canvas, left + 14, top + 7, 1, 3, navy);
    Fill(canvas, left + 8, top + 14, 4, 3, navy);
    Fill(canvas, left + 9, top + 13, 2, 5, navy);

    Fill(canvas, left + 3, top + 21, 18, 8, black); // the keyboard: white keys...
    for (int key = 0; key < 6; ++key)
        Fill(canvas, left + 4 + 3 * key, top + 22, 2, 6, white);
    for (int key : {0, 1, 3, 4})                    // ...and black keys between them
        Fill(canvas, left + 6 + 3 * key, top + 22, 1, 4, darkGrey);
}

void DrawText(Canvas& canvas, const std::string& text, int centre, int top)
{
    const int width = static_cast<int>(text.size()) * 4 - 1;
    int x = centre - width / 2;
    for (char c : text) {
        const auto& glyph = Glyph(c);
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 3; ++column)
                if (glyph[row][column] == 'X')
                    canvas.at(top + row).at(x + column) = black;
        x += 4;
    }
}

// The picture as a device-independent bitmap: its header, then the rows from the
// bottom up, three bytes a pixel (blue, green, red), each row padded to 4 bytes.
Bytes DeviceIndependentBitmap(const Canvas& canvas)
{
    const int height = static_cast<int>(canvas.size());
    const int width = static_cast<int>(canvas.front().size());
    const int stride = (width * 3 + 3) / 4 * 4;
    Bytes dib;
    ByteWriter out(dib);
    out.U32(40);                  // biSize
    out.U32(width);               // biWidth
    out.U32(height);              // biHeight: positive, bottom-up rows
    out.U16(1);                   // biPlanes
    out.U16(24);                  // biBitCount
    out.U32(0);                   // biCompression: BI_RGB
    out.U32(stride * height);     // biSizeImage
    out.U32(3780);                // biXPelsPerMeter: 96 per inch
    out.U32(3780);                // biYPelsPerMeter
    out.U32(0);                   // biClrUsed
    out.U32(0);                   // biClrImportant
    for (int y = height - 1; y >= 0; --y) {
        for (std::uint32_t pixel : canvas[y]) {
            out.U8(pixel & 0xFF);
            out.U8((pixel >> 8) & 0xFF);
            out.U8((pixel >> 16) & 0xFF);
        }
        out.Zeros(stride - width * 3);
    }
    return dib;
}

// A Windows metafile ([MS-WMF]) that stretches the bitmap over its window.
Bytes Metafile(const Canvas& canvas)
{
    const auto height = static_cast<std::uint16_t>(canvas.size());
    const auto width = static_cast<std::uint16_t>(canvas.front().size());
    const Bytes dib = DeviceIndependentBitmap(canvas);
    const std::uint32_t stretchWords = static_cast<std::uint32_t>((28 + dib.size()) / 2);

    Bytes records;
    ByteWriter out(records);
    out.U32(5);                   // META_SETWINDOWORG: y, x
    out.U16(0x020B);
    out.U16(0);
    out.U16(0);
    out.U32(5);                   // META_SETWINDOWEXT: height, width
    out.U16(0x020C);
    out.U16(height);
    out.U16(width);
    out.U32(4);                   // META_SETSTRETCHBLTMODE: COLORONCOLOR, no reserved word
    out.U16(0x0107);
    out.U16(3);
    out.U32(stretchWords);        // META_STRETCHDIB
    out.U16(0x0F43);
    out.U32(0x00CC0020);          // SRCCOPY
    out.U16(0);                   // DIB_RGB_COLORS
    out.U16(height);              // source height, width, y, x
    out.U16(width);
    out.U16(0);
    out.U16(0);
    out.U16(height);              // destination height, width, y, x
    out.U16(width);
    out.U16(0);
    out.U16(0);
    out.Append(dib);
    out.U32(3);                   // META_EOF
    out.U16(0x0000);

    Bytes metafile;
    ByteWriter header(metafile);
    header.U16(1);                // memory metafile
    header.U16(9);                // header size in 16-bit words
    header.U16(0x0300);           // version
    header.U32(static_cast<std::uint32_t>((18 + records.size()) / 2));
    header.U16(0);                // objects
    header.U32(stretchWords);     // the largest record
    header.U16(0);
    header.Append(records);
    return metafile;
}

Bytes IdListItem(const Bytes& data)
{
    Bytes item;
    ByteWriter out(item);
    out.U16(static_cast<std::uint16_t>(data.size() + 2));
    out.Append(data);
    return item;
}

// A file-system item: type, size, MS-DOS time, attributes and the 8.3 name with
// its NUL; a file's item also carries its long name.
Bytes FileSystemItem(bool folder, const Piece& piece, const std::string& shortName, const std::string& longName)
{
    Bytes data;
    ByteWriter out(data);
    out.U8(folder ? 0x31 : 0x32);
    out.U8(0);
    out.U32(folder ? 0 : piece.fileSize);
    out.U16(DosDate(piece.fileWritten));
    out.U16(DosTime(piece.fileWritten));
    out.U16(folder ? 0x10 : 0x20); // FILE_ATTRIBUTE_DIRECTORY or _ARCHIVE
    out.Append(shortName);
    out.U8(0);
    if (!longName.empty()) {
        out.Append(longName);
        out.U8(0);
    }
    return data;
}

// LinkInfo ([MS-SHLLINK] 2.3): a fixed disk without a label, and the local path.
Bytes LinkInfo(const Piece& piece)
{
    Bytes volumeId;
    ByteWriter volume(volumeId);
    volume.U32(17);               // VolumeIDSize
    volume.U32(3);                // DRIVE_FIXED
    volume.U32(0x1C5A0B3E);       // DriveSerialNumber
    volume.U32(16);               // VolumeLabelOffset
    volume.U8(0);                 // an empty label

    const std::uint32_t headerSize = 28;
    const std::uint32_t localBasePathOffset = headerSize + static_cast<std::uint32_t>(volumeId.size());
    const std::uint32_t suffixOffset = localBasePathOffset + static_cast<std::uint32_t>(piece.longPath.size() + 1);
    Bytes info;
    ByteWriter out(info);
    out.U32(suffixOffset + 1);    // LinkInfoSize
    out.U32(headerSize);
    out.U32(1);                   // VolumeIDAndLocalBasePath
    out.U32(headerSize);          // VolumeIDOffset
    out.U32(localBasePathOffset);
    out.U32(0);                   // no network share
    out.U32(suffixOffset);        // CommonPathSuffixOffset
    out.Append(volumeId);
    out.Append(piece.longPath);
    out.U8(0);
    out.U8(0);                    // an empty common path suffix
    return info;
}

} // namespace

// The shell link sizes follow from the moniker's total extent length, which is
// fixed at 420, 348 and 432 bytes: each extent is 6 bytes of header, then the
// long path in UTF-16 (two bytes a character) and the shell link share the rest.
// The long paths have 41, 27 and 46 characters, so their extents hold 82, 54 and
// 92 bytes, and the shell links take what is left: 420 - 6 - 82 - 6 = 326,
// 348 - 6 - 54 - 6 = 282 and 432 - 6 - 92 - 6 = 328 bytes. (Path extents of 84
// and 90 bytes, with shell links of 324 and 330, keep the same totals but do not
// fit the paths: 84 bytes is one character more than the first path's 41, 90 one
// fewer than the second's 46.) ShellLink pads the file's item-ID to reach its
// size.
const std::vector<Piece>& Pieces()
{
    static const std::vector<Piece> pieces = {
        {"OleSolvane", "C:\\WINDOWS\\MEDIA\\Solvane's Fur Amarin.rmi", "C:\\WINDOWS\\MEDIA\\SOLVAN~2.RMI", 122, 326,
         11934, {2001, 8, 23, 12, 0, 0}, true, {2004, 3, 18, 9, 41, 6}},
        {"OleCanyon", "C:\\WINDOWS\\MEDIA\\Canyon.mid", "C:\\WINDOWS\\MEDIA\\CANYON.MID", 96, 282, 21026,
         {2001, 8, 23, 12, 0, 0}, false, {}},
        {"OleTrelisk", "C:\\WINDOWS\\MEDIA\\Trelisk's Symphony No. 40.rmi", "C:\\WINDOWS\\MEDIA\\TRELIS~1.RMI", 146,
         328, 27490, {2001, 8, 23, 12, 0, 0}, false, {}},
    };
    return pieces;
}

std::uint64_t FileTime(const CalendarTime& t)
{
    constexpr std::int64_t daysFrom1601To1970 = 134774;
    const std::int64_t days = DaysFromEpoch(t.year, t.month, t.day) + daysFrom1601To1970;
    const std::int64_t seconds = days * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
    return static_cast<std::uint64_t>(seconds) * 10000000;
}

std::uint16_t DosDate(const CalendarTime& t)
{
    return static_cast<std::uint16_t>(((t.year - 1980) << 9) | (t.month << 5) | t.day);
}

std::uint16_t DosTime(const CalendarTime& t)
{
    return static_cast<std::uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
}

std::vector<std::vector<std::uint32_t>> Picture(const Piece& piece)
{
    Canvas canvas(pictureHeight, std::vector<std::uint32_t>(piece.pictureWidth, white));
    DrawIcon(canvas, (piece.pictureWidth - 24) / 2, 4);
    Fill(canvas, 0, 42, piece.pictureWidth, 13, grey);
    DrawText(canvas, AfterLastBackslash(piece.longPath), piece.pictureWidth / 2, 46);
    return canvas;
}

// The shell link ([MS-SHLLINK]): its header, the item IDs of My Computer, the
// drive, each folder and the file, and the LinkInfo. The links were stored at
// fixed sizes; the file's item is filled with zeros up to that size, which
// readers of item IDs skip as data of the item's own.
Bytes ShellLink(const Piece& piece)
{
    Bytes myComputer;
    ByteWriter computer(myComputer);
    computer.U8(0x1F);            // a root item: a class identifier follows
    computer.U8(0x50);            // its place among the desktop's items
    AppendGuid(computer, myComputerClass);
    Bytes drive;
    ByteWriter driveOut(drive);
    driveOut.U8(0x2F);
    driveOut.Append(piece.longPath.substr(0, 3)); // "C:\"
    driveOut.Zeros(19);

    std::vector<Bytes> items = {IdListItem(myComputer), IdListItem(drive)};
    std::size_t folderStart = 3;
    for (std::size_t end = piece.shortPath.find('\\', folderStart); end != std::string::npos;
         folderStart = end + 1, end = piece.shortPath.find('\\', folderStart))
        items.push_back(IdListItem(FileSystemItem(true, piece, piece.shortPath.substr(folderStart, end - folderStart), "")));
    Bytes file = FileSystemItem(false, piece, AfterLastBackslash(piece.shortPath), AfterLastBackslash(piece.longPath));

    const Bytes linkInfo = LinkInfo(piece);
    std::size_t fixedSize = 76 + 2 + 2 + 2 + file.size() + linkInfo.size() + 4;
    for (const Bytes& item : items)
        fixedSize += item.size();
    if (fixedSize > piece.shellLinkSize)
        throw std::logic_error("shell link larger than its stored size");
    file.resize(file.size() + piece.shellLinkSize - fixedSize, 0);
    items.push_back(IdListItem(file));

    Bytes link;
    ByteWriter out(link);
    out.U32(76);                  // HeaderSize
    AppendGuid(out, shellLinkClass);
    out.U32(0x03);                // HasLinkTargetIDList, HasLinkInfo
    out.U32(0x20);                // FILE_ATTRIBUTE_ARCHIVE
    out.U64(FileTime(piece.fileWritten)); // created, accessed, written
    out.U64(FileTime(piece.fileWritten));
    out.U64(FileTime(piece.fileWritten));
    out.U32(piece.fileSize);
    out.U32(0);                   // IconIndex
    out.U32(1);                   // SW_SHOWNORMAL
    out.U16(0);                   // no hot key
    out.Zeros(10);                // Reserved1, 2, 3
    std::size_t idListSize = 2;   // the terminal item
    for (const Bytes& item : items)
        idListSize += item.size();
    out.U16(static_cast<std::uint16_t>(idListSize));
    for (const Bytes& item : items)
        out.Append(item);
    out.U16(0);                   // TerminalID
    out.Append(linkInfo);
    out.U32(0);                   // no extra data: the terminal block
    return link;
}

Bytes LinkStreamOf(const Piece& piece)
{
    LinkStream link;
    link.absoluteSource.ansiPath = piece.shortPath;
    link.absoluteSource.extents = {UnicodePathExtent(piece.longPath), {MonikerExtentShellLink, ShellLink(piece)}};
    link.linkSourceClass = linkSourceClass;
    if (piece.linkUpdated) {
        link.localUpdateTime = FileTime(piece.linkUpdate);
        link.localCheckUpdateTime = FileTime(piece.linkUpdate);
        link.remoteUpdateTime = FileTime(piece.fileWritten);
    }
    return WriteLinkStream(link);
}

// The presentation stream ([MS-OLEDS] 2.3.4): a metafile picture of the content,
// for any device, sized in hundredths of a millimetre.
Bytes PresentationStream(const Piece& piece)
{
    const Bytes metafile = Metafile(Picture(piece));
    Bytes stream;
    ByteWriter out(stream);
    out.U32(0xFFFFFFFF);          // a standard clipboard format follows
    out.U32(3);                   // CF_METAFILEPICT
    out.U32(4);                   // target device size: none
    out.U32(1);                   // DVASPECT_CONTENT
    out.U32(0xFFFFFFFF);          // index -1
    out.U32(2);                   // ADVF_PRIMEFIRST
    out.U32(0);
    out.U32(HundredthsOfMillimetre(piece.pictureWidth));
    out.U32(HundredthsOfMillimetre(pictureHeight));
    out.U32(static_cast<std::uint32_t>(metafile.size()));
    out.Append(metafile);
    out.Zeros(18);
    return stream;
}

Bytes ContainerData(const Piece& piece)
{
    const Bytes file = WriteCompoundFile(CLSID_StdOleLink, {{u"\x01Ole", LinkStreamOf(piece)},
                                                            {u"\x02OlePres000", PresentationStream(piece)}});
    Bytes data;
    ByteWriter out(data);
    out.Append(std::string("BDOC"));
    out.U32(1);                   // DVASPECT_CONTENT
    out.U32(static_cast<std::uint32_t>(file.size()));
    out.Append(file);
    return data;
}

std::string BlockFileText(const Bytes& data)
{
    return data.empty() ? std::string() : PrintHexLines(data, "") + "\n";
}

std::string BlockFileName(const Piece& piece)
{
    return "Form1." + piece.container + ".Data.hex";
}
