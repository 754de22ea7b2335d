#include "Installation.h"

#include <cstdlib>

namespace fs = std::filesystem;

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
    const fs::path name = ProgramFileName("midiplayer");
    for (const fs::path& candidate : {folder / name, folder / ".." / "player" / name})
        if (IsProgram(candidate))
            return candidate;
    return {};
}
