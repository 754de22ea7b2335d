#include "DrivePath.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <grp.h>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A drive with a few files, links within it and out of it, and two names that
// differ only in case; beside it a folder that is not on the drive.
class DriveTree {
public:
    DriveTree()
    {
        char pattern[] = "/tmp/drive_path_test.XXXXXX";
        base_ = mkdtemp(pattern);
        Touch("drive/WINDOWS/MEDIA/Canyon.mid");
        Touch("drive/WINDOWS/MEDIA/Solvane's Fur Amarin.rmi");
        Touch("drive/Case/abc.txt");
        Touch("drive/Case/ABC.txt");
        Touch("outside/secret.mid");
        fs::create_directory_symlink("MEDIA", base_ / "drive/WINDOWS/Music");
        fs::create_directory_symlink("../../outside", base_ / "drive/WINDOWS/Out");
        fs::create_symlink(base_ / "outside/secret.mid", base_ / "drive/WINDOWS/MEDIA/secret.mid");
        fs::create_symlink("Canyon.mid", base_ / "drive/WINDOWS/MEDIA/Gorge.mid");
    }
    ~DriveTree() { fs::remove_all(base_); }

    fs::path Root() const { return base_ / "drive"; }

private:
    void Touch(const std::string& path)
    {
        fs::create_directories((base_ / path).parent_path());
        std::ofstream(base_ / path) << path;
    }
    fs::path base_;
};

struct PathCase {
    const char* name;
    const char* windowsPath;
    HRESULT code;
    const char* found;  // below the root, when the code is S_OK
};

// Names the case in test listings and failure messages, as
//     LongPath "C:\\WINDOWS\\MEDIA\\Canyon.mid"
void PrintTo(const PathCase& pathCase, std::ostream* out)
{
    *out << pathCase.name << ' ' << testing::PrintToString(std::string(pathCase.windowsPath));
}

class MapDrivePathTest : public testing::TestWithParam<PathCase> {
protected:
    static void SetUpTestSuite() { tree_ = new DriveTree; }
    static void TearDownTestSuite() { delete tree_; }
    static DriveTree* tree_;
};

DriveTree* MapDrivePathTest::tree_ = nullptr;

const HRESULT FileNotFound = HResultFromWin32(2);
const HRESULT PathNotFound = HResultFromWin32(3);
const HRESULT InvalidName = HResultFromWin32(123);

}  // namespace

TEST_P(MapDrivePathTest, FindsTheFileOrSaysWhy)
{
    fs::path found = "unchanged";
    EXPECT_EQ(MapDrivePath(tree_->Root(), GetParam().windowsPath, found), GetParam().code);
    if (GetParam().code == S_OK)
        EXPECT_EQ(found, fs::canonical(tree_->Root()) / GetParam().found);
    else
        EXPECT_EQ(found, "unchanged");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MapDrivePathTest,
    testing::Values(
        // The links' long paths and their ANSI (8.3) paths.
        PathCase{"LongPath", R"(C:\WINDOWS\MEDIA\Canyon.mid)", S_OK, "WINDOWS/MEDIA/Canyon.mid"},
        PathCase{"LongPathWithBlanks", R"(C:\WINDOWS\MEDIA\Solvane's Fur Amarin.rmi)", S_OK,
                 "WINDOWS/MEDIA/Solvane's Fur Amarin.rmi"},
        PathCase{"AnsiPath", R"(C:\WINDOWS\MEDIA\CANYON.MID)", S_OK, "WINDOWS/MEDIA/Canyon.mid"},
        PathCase{"AnsiShortNameIsNotKept", R"(C:\WINDOWS\MEDIA\SOLVAN~2.RMI)", FileNotFound, ""},
        // Case, separators and empty components as Windows reads them.
        PathCase{"LowerCase", R"(c:\windows\media\canyon.mid)", S_OK, "WINDOWS/MEDIA/Canyon.mid"},
        PathCase{"ForwardSlashes", "C:/WINDOWS/MEDIA/Canyon.mid", S_OK, "WINDOWS/MEDIA/Canyon.mid"},
        PathCase{"DoubledAndDot", R"(C:\WINDOWS\\.\MEDIA\Canyon.mid)", S_OK, "WINDOWS/MEDIA/Canyon.mid"},
        PathCase{"ExactCaseWins", R"(C:\Case\abc.txt)", S_OK, "Case/abc.txt"},
        PathCase{"OtherCaseTakesFirstName", R"(C:\Case\Abc.TXT)", S_OK, "Case/ABC.txt"},
        // Links inside the drive are followed.
        PathCase{"FolderLinkInside", R"(C:\WINDOWS\music\canyon.mid)", S_OK, "WINDOWS/MEDIA/Canyon.mid"},
        PathCase{"FileLinkInside", R"(C:\WINDOWS\MEDIA\Gorge.mid)", S_OK, "WINDOWS/MEDIA/Canyon.mid"},
        // Missing files and folders.
        PathCase{"MissingFile", R"(C:\WINDOWS\MEDIA\Passport.mid)", FileNotFound, ""},
        PathCase{"MissingFolder", R"(C:\WINDOWS\SOUNDS\Canyon.mid)", PathNotFound, ""},
        PathCase{"FileAsFolder", R"(C:\WINDOWS\MEDIA\Canyon.mid\x.mid)", PathNotFound, ""},
        PathCase{"OtherDrive", R"(D:\WINDOWS\MEDIA\Canyon.mid)", PathNotFound, ""},
        // Nothing leads out of the drive.
        PathCase{"DotDotInside", R"(C:\WINDOWS\MEDIA\..\MEDIA\Canyon.mid)", PathNotFound, ""},
        PathCase{"DotDotAboveRoot", R"(C:\..\outside\secret.mid)", PathNotFound, ""},
        PathCase{"FolderLinkOut", R"(C:\WINDOWS\Out\secret.mid)", PathNotFound, ""},
        PathCase{"FileLinkOut", R"(C:\WINDOWS\MEDIA\secret.mid)", FileNotFound, ""},
        PathCase{"AbsoluteInside", R"(C:\WINDOWS\C:\outside\secret.mid)", InvalidName, ""},
        // Not an absolute path on a drive, or a forbidden character.
        PathCase{"Relative", R"(WINDOWS\MEDIA\Canyon.mid)", InvalidName, ""},
        PathCase{"DriveRelative", R"(C:WINDOWS\MEDIA\Canyon.mid)", InvalidName, ""},
        PathCase{"Unc", R"(\\server\share\Canyon.mid)", InvalidName, ""},
        PathCase{"PosixAbsolute", "/etc/passwd", InvalidName, ""},
        PathCase{"Wildcard", R"(C:\WINDOWS\MEDIA\*.mid)", InvalidName, ""},
        PathCase{"ControlCharacter", "C:\\WINDOWS\\MEDIA\\Can\nyon.mid", InvalidName, ""}),
    [](const auto& info) { return info.param.name; });

TEST(MapDrivePath, MissingRootFindsNothing)
{
    fs::path found;
    EXPECT_EQ(MapDrivePath("/nonexistent/drive_c", R"(C:\WINDOWS\MEDIA\Canyon.mid)", found), PathNotFound);
}

namespace {

struct Outcome {
    enum { Mapped, NoOrdinaryUser, RightsIgnored } how = Mapped;
    HRESULT code = S_OK;
};

// MapDrivePath as an ordinary user, for whom a folder's rights count: this
// process itself when it runs as one; as root, a child that has become the
// user "nobody" (65534), since root reads and enters every folder. Says so
// when neither can be, or when the user still reads what the rights forbid
// (CAP_DAC_OVERRIDE), where the cases prove nothing.
Outcome MapAsOrdinaryUser(const fs::path& root, const std::string& windowsPath, const fs::path& forbidden)
{
    const auto map = [&] {
        Outcome outcome;
        const int wanted = fs::is_directory(forbidden) ? R_OK | X_OK : R_OK;
        if (access(forbidden.c_str(), wanted) == 0 || errno != EACCES) {
            outcome.how = Outcome::RightsIgnored;
            return outcome;
        }
        fs::path found;
        outcome.code = MapDrivePath(root, windowsPath, found);
        return outcome;
    };
    if (geteuid() != 0)
        return map();
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return {Outcome::NoOrdinaryUser};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        Outcome outcome{Outcome::NoOrdinaryUser};
        if (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0)
            outcome = map();
        const bool sent = write(pipeFds[1], &outcome, sizeof outcome) == ssize_t(sizeof outcome);
        _exit(sent ? 0 : 1);
    }
    close(pipeFds[1]);
    Outcome outcome{Outcome::NoOrdinaryUser};
    if (child < 0 || read(pipeFds[0], &outcome, sizeof outcome) != ssize_t(sizeof outcome))
        outcome = {Outcome::NoOrdinaryUser};
    close(pipeFds[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return outcome;
}

}  // namespace

// A folder on the way that the user may not read or enter, the drive's own
// too, is "Access is denied.", as an unreadable piece is; not a missing file or
// path. A piece without rights is found: its player then finds it unreadable.
TEST(MapDrivePath, AFolderWithoutRightsIsAccessDenied)
{
    const HRESULT AccessDenied = HResultFromWin32(5);
    ASSERT_EQ(SystemMessageText(AccessDenied), "Access is denied.\r\n");
    const struct {
        const char* what;
        const char* changed;  // below the root
        fs::perms rights;
        HRESULT code;
    } cases[] = {
        {"the drive without rights", "", fs::perms::none, AccessDenied},
        {"the media folder without rights", "WINDOWS/MEDIA", fs::perms::none, AccessDenied},
        {"the media folder that can be entered, not read", "WINDOWS/MEDIA",
         fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec, AccessDenied},
        {"the media folder that can be read, not entered", "WINDOWS/MEDIA",
         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read, AccessDenied},
        {"the piece without rights", "WINDOWS/MEDIA/Canyon.mid", fs::perms::none, S_OK},
    };
    DriveTree tree;
    // The tree lies in a folder that only its owner may enter (mkdtemp).
    fs::permissions(tree.Root().parent_path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                                   fs::perms::others_read | fs::perms::others_exec);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path changed = tree.Root() / c.changed;
        const fs::perms before = fs::status(changed).permissions();
        fs::permissions(changed, c.rights);
        const Outcome outcome = MapAsOrdinaryUser(tree.Root(), R"(C:\WINDOWS\MEDIA\Canyon.mid)", changed);
        fs::permissions(changed, before);
        if (outcome.how == Outcome::NoOrdinaryUser)
            GTEST_SKIP() << "this test runs as root and could not become the user nobody (65534), for whom "
                            "rights count";
        if (outcome.how == Outcome::RightsIgnored)
            GTEST_SKIP() << "this user reads files whatever their rights (CAP_DAC_OVERRIDE): nothing to test";
        EXPECT_EQ(outcome.code, c.code);
    }
}
