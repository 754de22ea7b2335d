#include "Installation.h"

#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path ExecutableFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return executable.is_absolute() ? executable.parent_path() : fs::path();
}

fs::path ProgramFileName(const std::string& name)
{
    return name;
}

bool IsProgram(const fs::path& path)
{
    return access(path.c_str(), X_OK) == 0;
}
