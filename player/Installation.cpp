#include "Installation.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path ExecutableFolder()
{
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return executable.is_absolute() ? executable.parent_path() : fs::path();
}

fs::path DriveRoot()
{
    if (const char* root = std::getenv("WINDOWS_DRIVE_C"); root && *root)
        return root;
    const fs::path folder = ExecutableFolder();
    if (folder.empty())
        return {};
    // DRIVE_C_FROM_BIN comes from the build, which installs the folder there.
    return folder / DRIVE_C_FROM_BIN;
}

fs::path PlayerExecutable()
{
    // Paths from an unknown folder would be relative: whatever the working folder
    // holds would be run.
    const fs::path folder = ExecutableFolder();
    if (folder.empty())
        return {};
    for (const fs::path& candidate : {folder / "midiplayer", folder / "../player/midiplayer"})
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    return {};
}
