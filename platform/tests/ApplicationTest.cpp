// The application frame's rules: the title made from the executable's name, the
// display platform and the menu entry's name, the full stop of the error reports
// and the start-up report. The regional settings are read where each platform
// keeps them: RegionalSettingsTest_linux.cpp and RegionalSettingsTest_windows.cpp.

#include "Application.h"
#include "ControlHost.h"
#include "ErrorReport.h"
#include "Exceptions.h"
#include "WidgetTestSupport.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(ApplicationTitle, ComesFromTheExecutableName)
{
    struct Case {
        const char* path;
        const char* title;
    };
    const Case cases[] = {
        {"TEMPCONV.EXE", "Tempconv"},
        {"tempconv", "tempconv"},
        {"/usr/local/bin/tempconv", "tempconv"},
        {"/opt/Examples/NumSys", "Numsys"},
        {"/home/user/my.programs/MUSIC.PLAY.EXE", "Music"}, // only the file's own full stops count
        {"project-1.2", "project-1"},
        {"ΘΕΡΜΟΜΕΤΡΟ.EXE", "Θερμομετρο"},
        {".hidden", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TitleFromExecutableName(c.path), c.title) << c.path;
}

TEST(ApplicationTitle, IsTheTitleOfThisTestProgram)
{
    EXPECT_EQ(Application->Title(), "platform_test");
}

TEST(DisplayPlatform, XWhereOfferedUnlessTheUserChose)
{
    struct Case {
        const char* name;
        const char* chosen;   // QT_QPA_PLATFORM
        const char* xDisplay; // DISPLAY
        const char* platform;
    };
    const Case cases[] = {
        {"X beside Wayland", nullptr, ":0", "xcb;wayland"},
        {"an empty choice is none", "", ":1", "xcb;wayland"},
        {"chosen Wayland stays", "wayland", ":0", "wayland"},
        {"chosen X stays", "xcb", ":0", "xcb"},
        {"chosen off-screen stays", "offscreen", nullptr, "offscreen"},
        {"Wayland alone: the toolkit's", nullptr, nullptr, ""},
        {"an empty display is none", nullptr, "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DisplayPlatform(c.chosen, c.xDisplay), c.platform) << c.name;
}

TEST(MenuEntry, NamedForTheDesktopWithoutChangingTheTitle)
{
    EXPECT_EQ(QGuiApplication::desktopFileName(), "kivocode-platform_test");
    // A display name set by the program would be appended to every window title.
    EXPECT_EQ(QGuiApplication::applicationDisplayName(), "platform_test");
}

TEST(ErrorReport, AddsAFullStopAfterACharacterAboveIt)
{
    struct Case {
        const char* message;
        const char* shown;
    };
    const Case cases[] = {
        {"'abc' is not a valid floating point value", "'abc' is not a valid floating point value."},
        {"Floating point overflow", "Floating point overflow."},
        {"Already ends.", "Already ends."},
        {"", ""},
        {"Ends in a blank ", "Ends in a blank "},
        {"Ends in a comma,", "Ends in a comma,"},                 // ',' is 44
        {"Ends in a hyphen-", "Ends in a hyphen-"},               // '-' is 45
        {"Ends in a slash/", "Ends in a slash/."},                // '/' is 47
        {"Ends in a digit 0", "Ends in a digit 0."},
        {"Ends in a quote '", "Ends in a quote '"},               // '\'' is 39
        {"Ends in a colon:", "Ends in a colon:."},                // ':' is 58
        {"Τέλος", "Τέλος."},                                      // Greek letters are above 127
        {"Line break\n", "Line break\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithFullStop(c.message), c.shown) << c.message;
}

TEST(ErrorReport, TheStartUpReportNamesClassModuleAndAddress)
{
    EXPECT_EQ(StartupReportText("EReadError", "tempconv", 0x4A2F0, "Error reading Form1.Left: Invalid property value"),
              "Exception EReadError in module tempconv at 0004A2F0.\n"
              "Error reading Form1.Left: Invalid property value.");
    EXPECT_EQ(StartupReportText("EConvertError", "x", 0x123456789AB, "Done."),
              "Exception EConvertError in module x at 123456789AB.\nDone.");
}

TEST(ErrorReport, TheDefaultReportShowsTheMessageCaptionedWithTheTitle)
{
    const auto box = CaptureMessageBox([] { RunEventHandler([] { throw EZeroDivide(); }); });
    ASSERT_TRUE(box.has_value());
    EXPECT_EQ(box->title, "platform_test");
    EXPECT_EQ(box->text, "Floating point division by zero.");
    EXPECT_EQ(box->icon, QMessageBox::Critical);
    EXPECT_EQ(box->buttonCount, 1);
    EXPECT_EQ(box->modality, Qt::ApplicationModal);

    // Markup in a message is shown as it stands.
    const auto markup = CaptureMessageBox([] { RunEventHandler([] { throw EConvertError("'<b>1</b>' is bad"); }); });
    ASSERT_TRUE(markup.has_value());
    EXPECT_EQ(markup->text, "'<b>1</b>' is bad.");
}

TEST(ErrorReport, AHandlerThatSucceedsShowsNothing)
{
    int runs = 0;
    const auto box = CaptureMessageBox([&] { RunEventHandler([&] { ++runs; }); });
    EXPECT_FALSE(box.has_value());
    EXPECT_EQ(runs, 1);
}

} // namespace
