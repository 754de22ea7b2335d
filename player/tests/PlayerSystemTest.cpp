// What the media player takes from the system: the report option its starter
// gives it, and the sound font it plays with when none is named.

#include "Installation.h"
#include "PlayerSystem.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(PlayerSystem, ReadsTheReportOptionAndTurnsDownAnythingElse)
{
    const std::string prefix(ReportOptionPrefix());
    struct Case {
        std::string option;
        PipeEnd pipe;
    };
    for (const Case& c : {Case{prefix + "3", 3}, Case{prefix + "0", 0}, Case{prefix + "1236", 1236},
                          Case{prefix + "", -1}, Case{prefix + "-3", -1}, Case{prefix + "3x", -1},
                          Case{prefix + " 3", -1}, Case{prefix + "99999999999999999999999", -1},
                          Case{"3", -1}, Case{"--report=3", -1}, Case{"C:\\WINDOWS\\MEDIA\\Canyon.mid", -1}}) {
        EXPECT_EQ(ReportPipeOption(c.option), c.pipe) << c.option;
    }
}

TEST(PlayerSystem, TheDefaultSoundFontIsAGeneralMidiFont)
{
    // On Windows the installer puts it into a sounds folder beside the programs.
    const std::filesystem::path font = std::filesystem::path(DefaultSoundFont());
    EXPECT_EQ(font.filename(), "default-GM.sf2");
    EXPECT_TRUE(font.is_absolute()) << font;
}

}  // namespace
