#include "Installation.h"

#include <windows.h>

#include <system_error>
#include <vector>

namespace fs = std::filesystem;

fs::path ExecutableFolder()
{
    // The path may be longer than MAX_PATH: the buffer grows until it fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        if (length < buffer.size()) {
            const fs::path executable(std::wstring(buffer.data(), length));
            return executable.is_absolute() ? executable.parent_path() : fs::path();
        }
        buffer.resize(buffer.size() * 2);
    }
}

fs::path ProgramFileName(const std::string& name)
{
    return name + ".exe";
}

bool IsProgram(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error);
}
