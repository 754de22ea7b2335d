// Start-up and end of a whole program, run as a process of its own: a form that
// loads runs until it is closed and ends with exit code 0; a description that does
// not load gives the start-up report and exit code 1, never a crash.

#include "WidgetTestSupport.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <map>

namespace {

struct Outcome {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString output;
    QString errors;
};

// The probe with the form description, on the off-screen platform unless
// displays gives the display variables (an empty value takes the variable away).
Outcome RunProbe(const QByteArray& description, const std::map<QString, QString>& displays = {})
{
    QTemporaryFile file;
    EXPECT_TRUE(file.open());
    file.write(description);
    file.flush();

    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PROBE_FORM", file.fileName());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    for (const auto& [name, value] : displays) {
        if (value.isEmpty())
            environment.remove(name);
        else
            environment.insert(name, value);
    }
    probe.setProcessEnvironment(environment);
    // In text mode, the line ends that Windows writes (CR LF) are read as LF.
    probe.start(STARTUP_PROBE, {}, QIODevice::ReadOnly | QIODevice::Text);
    EXPECT_TRUE(probe.waitForFinished(30000));
    return {probe.exitCode(), probe.exitStatus(), QString::fromUtf8(probe.readAllStandardOutput()),
            QString::fromUtf8(probe.readAllStandardError())};
}

const char* const goodDescription = R"(object ProbeForm: TProbeForm
  Caption = 'Δοκιμή'
  object Button1: TButton
    Caption = 'OK'
  end
end
)";

TEST(Startup, AFormThatLoadsRunsUntilClosedAndEndsWithZero)
{
    const Outcome outcome = RunProbe(goodDescription);
    EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.output, QString::fromUtf8("running: Δοκιμή\n"));
}

TEST(Startup, ADescriptionThatDoesNotLoadGivesTheStartUpReportAndOne)
{
    struct Case {
        const char* name;
        QByteArray description;
        QString message;
    };
    const Case cases[] = {
        // A message that ends in ")" gets no full stop.
        {"bad value", QByteArray(goodDescription).replace("'OK'", "OK"),
         "Error reading Button1.Caption: Invalid property value (line 4)"},
        {"unknown class", QByteArray(goodDescription).replace("TButton", "TBotton"),
         "Error reading Button1: Class TBotton not found (line 3)"},
        {"truncated", QByteArray(goodDescription).left(60),
         "Error reading form: line 3, column 5: '=' expected but end of file found."},
        {"empty", QByteArray(), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunProbe(c.description);
        EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(outcome.exitCode, 1);
        // The module is the executable's file name: startup_probe.exe on Windows.
        const QString module = QRegularExpression::escape(QFileInfo(STARTUP_PROBE).fileName());
        const QRegularExpression report(
            "^box: Application Error\nException EReadError in module " + module + " at [0-9A-F]{8,16}\\.\n(.*)\n$",
            QRegularExpression::DotMatchesEverythingOption);
        const auto match = report.match(outcome.output);
        ASSERT_TRUE(match.hasMatch()) << outcome.output.toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_EQ(match.captured(1), c.message);
        }
    }
}

// With no display that answers, neither X nor Wayland, the toolkit cannot open
// a window: the program says so and ends with 1, not with the toolkit's abort.
TEST(Startup, NoDisplayThatAnswersIsSaidAndEndsWithOne)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no display to be missing: its windows need no X or Wayland";
#endif
    QTemporaryDir runtime; // Wayland looks for its socket here
    ASSERT_TRUE(runtime.isValid());
    struct Case {
        const char* name;
        std::map<QString, QString> displays;
        QString said;
    };
    const Case cases[] = {
        {"no display at all", {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}},
         "(DISPLAY not set, WAYLAND_DISPLAY not set, QT_QPA_PLATFORM not set)"},
        {"an X display and a Wayland one that do not answer",
         {{"QT_QPA_PLATFORM", ""}, {"DISPLAY", ":4321"}, {"WAYLAND_DISPLAY", "wayland-nowhere"}},
         "(DISPLAY=\":4321\", WAYLAND_DISPLAY=\"wayland-nowhere\", QT_QPA_PLATFORM not set)"},
        {"the chosen platform with none", {{"QT_QPA_PLATFORM", "wayland"}, {"WAYLAND_DISPLAY", ""}},
         "QT_QPA_PLATFORM=\"wayland\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<QString, QString> displays = c.displays;
        displays["XDG_RUNTIME_DIR"] = runtime.path();
        const Outcome outcome = RunProbe(goodDescription, displays);
        EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.output, "");
        EXPECT_TRUE(outcome.errors.contains("startup_probe: cannot open its window: no display answers (")) << outcome.errors.toStdString();
        EXPECT_TRUE(outcome.errors.contains(c.said)) << outcome.errors.toStdString();
    }
}

} // namespace
