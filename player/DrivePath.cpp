#include "DrivePath.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

const HRESULT FileNotFound = HResultFromWin32(2);
const HRESULT PathNotFound = HResultFromWin32(3);
const HRESULT InvalidName = HResultFromWin32(123);
const HRESULT AccessDenied = HResultFromWin32(5);

// A folder on the way that this user may not list or enter is no missing one.
bool Refused(const std::error_code& error)
{
    return error == std::errc::permission_denied || error == std::errc::operation_not_permitted;
}

char FoldCase(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameIgnoringCase(const std::string& a, const std::string& b)
{
    return std::ranges::equal(a, b, {}, FoldCase, FoldCase);
}

bool ValidName(const std::string& name)
{
    return std::ranges::none_of(name, [](unsigned char c) {
        return c < 0x20 || std::string_view("<>:\"|?*").find(c) != std::string_view::npos;
    });
}

// "\WINDOWS\MEDIA\\Canyon.mid" -> WINDOWS, MEDIA, Canyon.mid; empty components
// and "." stand for nothing, as on Windows.
std::vector<std::string> Components(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : path + '\\') {
        if (c != '\\' && c != '/') {
            part += c;
            continue;
        }
        if (!part.empty() && part != ".")
            parts.push_back(part);
        part.clear();
    }
    return parts;
}

bool Inside(const fs::path& path, const fs::path& root)
{
    return std::mismatch(root.begin(), root.end(), path.begin(), path.end()).first == root.end();
}

// The entry of folder named like name, or nothing; error says why the folder
// could not be read.
std::optional<std::string> FindEntry(const fs::path& folder, const std::string& name, std::error_code& error)
{
    std::vector<std::string> matches;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        std::string entryName = entry->path().filename().string();
        if (entryName == name)
            return entryName;
        if (SameIgnoringCase(entryName, name))
            matches.push_back(entryName);
    }
    if (error || matches.empty())
        return std::nullopt;
    // Folders list their entries in no fixed order: take the same one every time.
    return *std::ranges::min_element(matches);
}

}  // namespace

HRESULT MapDrivePath(const fs::path& root, const std::string& windowsPath, fs::path& found)
{
    bool drivePath = windowsPath.size() >= 3 && windowsPath[1] == ':' &&
                     (windowsPath[2] == '\\' || windowsPath[2] == '/') &&
                     std::isalpha(static_cast<unsigned char>(windowsPath[0]));
    if (!drivePath)
        return InvalidName;
    if (FoldCase(windowsPath[0]) != 'C')
        return PathNotFound;

    std::error_code error;
    const fs::path top = fs::canonical(root, error);
    if (error)
        return Refused(error) ? AccessDenied : PathNotFound;

    const std::vector<std::string> parts = Components(windowsPath.substr(3));
    if (!std::ranges::all_of(parts, ValidName))
        return InvalidName;
    fs::path current = top;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const HRESULT missing = i + 1 == parts.size() ? FileNotFound : PathNotFound;
        if (parts[i] == ".." || !fs::is_directory(current, error))
            return Refused(error) ? AccessDenied : PathNotFound;
        std::optional<std::string> entry = FindEntry(current, parts[i], error);
        if (!entry)
            return Refused(error) ? AccessDenied : missing;
        fs::path next = fs::canonical(current / *entry, error);
        if (error && Refused(error))
            return AccessDenied;
        if (error || !Inside(next, top))
            return missing;
        current = next;
    }
    found = current;
    return S_OK;
}
