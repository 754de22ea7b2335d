#include "MediaFile.h"

#include "PlayerError.h"

#include <windows.h>

namespace {

// Closes the file however the reading ends.
struct FileHandle {
    explicit FileHandle(HANDLE handle) : handle(handle) {}
    ~FileHandle()
    {
        if (handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
    const HANDLE handle;
};

std::wstring WidePath(const std::string& path)
{
    const int length = MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), nullptr, 0);
    std::wstring wide(length, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path.data(), static_cast<int>(path.size()), wide.data(), length);
    return wide;
}

// The same codes and words as on Linux for the same faults.
PlayerError OpenError(DWORD error, const std::wstring& path)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
        return PlayerError(HResultFromWin32(2), "the file does not exist");
    case ERROR_ACCESS_DENIED: {
        // Windows opens no folder as a file, and says only that access is denied.
        const DWORD attributes = GetFileAttributesW(path.c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
            return PlayerError(HResultFromWin32(5), "the path names a folder");
        return PlayerError(HResultFromWin32(5), "no permission to read the file");
    }
    default:  // a file that another program has locked, too
        return PlayerError(HResultFromWin32(30), "the file cannot be read");
    }
}

}  // namespace

// The path is UTF-8, as the player gets it.
std::vector<std::uint8_t> ReadMediaFile(const std::string& path)
{
    const std::wstring wide = WidePath(path);
    // Others may read, write and delete it meanwhile, as on Linux. A pipe or a
    // device opens without waiting, and is told apart by its type below.
    FileHandle file(CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.handle == INVALID_HANDLE_VALUE)
        throw OpenError(GetLastError(), wide);
    LARGE_INTEGER size{};
    if (GetFileType(file.handle) != FILE_TYPE_DISK || !GetFileSizeEx(file.handle, &size) ||
        static_cast<std::uint64_t>(size.QuadPart) > MaxMediaFileSize)
        throw PlayerError(MIDI_E_INVALIDFILE, "not a MIDI file: too large or not a plain file");

    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
        DWORD count = 0;
        if (!ReadFile(file.handle, bytes.data() + done, static_cast<DWORD>(bytes.size() - done), &count, nullptr))
            throw OpenError(GetLastError(), wide);
        if (count == 0)
            break;  // the file shrank while it was read
        done += count;
    }
    bytes.resize(done);
    return bytes;
}
