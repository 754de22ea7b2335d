#include "Installation.h"

#include <cstdlib>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

fs::path ExecutableFolder()
{
    std::error_code error;
    return fs::read_symlink("/proc/self/exe", error).parent_path();
}

fs::path DriveRoot()
{
    if (const char* root = std::getenv("WINDOWS_DRIVE_C"); root && *root)
        return root;
    // DRIVE_C_FROM_BIN comes from the build, which installs the folder there.
    return ExecutableFolder() / DRIVE_C_FROM_BIN;
}

fs::path PlayerExecutable()
{
    const fs::path folder = ExecutableFolder();
    for (const fs::path& candidate : {folder / "midiplayer", folder / "../player/midiplayer"})
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    return {};
}
