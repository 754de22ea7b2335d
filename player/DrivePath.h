#pragma once
// Finds the file that a Windows path on drive C: names, in a folder that stands
// for that drive:
//
//     root = /usr/local/share/kivocode/drive_c
//     "C:\WINDOWS\MEDIA\Canyon.mid"  ->  root/WINDOWS/MEDIA/Canyon.mid
//     "c:/windows/media/CANYON.MID"  ->  the same file
//
// The path is followed one component at a time, and each component matches an
// entry of the folder reached so far regardless of case, as on Windows (for the
// letters A to Z; an entry spelt exactly as asked wins over others that differ
// only in case). Nothing leads out of the root: ".." is refused, and an entry
// that is a symbolic link counts only when it resolves to a place inside the root.

#include "HResult.h"

#include <filesystem>
#include <string>

// On success stores the file's path, resolved (no links, no "."), in found and
// returns S_OK. Otherwise returns the system's code:
//     HResultFromWin32(2)    the last component is not there
//     HResultFromWin32(3)    a folder on the way is not there, another drive,
//                            ".." or a link out of the root
//     HResultFromWin32(5)    a folder on the way (the root too) that this user
//                            may not list or enter ("Access is denied.")
//     HResultFromWin32(123)  not an absolute drive path, or a name with a
//                            character that Windows forbids (<>:"|?* and controls)
HRESULT MapDrivePath(const std::filesystem::path& root, const std::string& windowsPath,
                     std::filesystem::path& found);
