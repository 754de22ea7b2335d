// The built player started as a process of its own, its user played by the
// preloaded scripted user (tests/ScriptedUser.cpp): with the stored links it runs
// until closed and ends with 0; with a Data value that lacks "BDOC" it never shows
// its form, gives the start-up report and ends with 1. A copy with a watcher
// linked in shows the order in which OLE and COM come up and go.

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Outcome {
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString output;
};

// The user of a program that starts: it reads the window's title and closes it.
const char* const readAndClose = "running|close";

Outcome RunProgram(const char* program, const char* script)
{
    QTemporaryDir runtimeDir;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", runtimeDir.path());
    environment.insert("LD_PRELOAD", SCRIPTED_USER_MODULE);
    environment.insert("SCRIPTED_USER", script);
    process.setProcessEnvironment(environment);
    process.start(program, {});
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(), process.exitStatus(), QString::fromUtf8(process.readAllStandardOutput())};
}

TEST(MusicplayStartup, TheStoredLinksLoadAndTheProgramEndsWithZero)
{
    const Outcome outcome = RunProgram(MUSICPLAY, readAndClose);
    EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.output, QString::fromUtf8("running: Επιλογή μουσικού κομματιού\n"));
}

TEST(MusicplayStartup, DataWithoutItsSignatureStopsStartUpWithTheReportAndOne)
{
    const Outcome outcome = RunProgram(MUSICPLAY_BAD_DATA, "box titled");
    EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(outcome.exitCode, 1);
    const QRegularExpression report("^box: Application Error\nException EReadError in module musicplay_bad_data "
                                    "at [0-9A-F]{8,16}\\.\nError reading OleSolvane\\.Data: Invalid stream format\\.\n$");
    EXPECT_TRUE(report.match(outcome.output).hasMatch()) << outcome.output.toStdString();
}

TEST(MusicplayStartup, OleComesUpBeforeTheApplicationAndGoesBeforeCom)
{
    const Outcome outcome = RunProgram(MUSICPLAY_ORDER, readAndClose);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.output, QString::fromUtf8("toolkit starts: OLE 1\n"
                                                "a link loads: OLE 1, COM 2\n"
                                                "running: Επιλογή μουσικού κομματιού\n"
                                                "form destroyed: OLE 1, COM 2\n"
                                                "main returned: OLE 0, COM 1\n"
                                                "process ends: OLE 0, COM 0\n"));
}

} // namespace
