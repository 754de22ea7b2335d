// Each built program as a process, its user played by a preloaded library
// (tests/ScriptedUser.cpp): start, a conversion or Play and Stop, an error box,
// the end button. The program must end with 0 after showing what the script reads.
//
// Built with the sanitizers (./dev sanitize), this is the leak check of the four
// programs: every process of the run, the media player started by "Play"
// included, writes any report into the run's folder, and a report fails the run.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ScriptedRun {
    const char* name;
    const char* program;
    const char* script;
    const char* output; // what the user reads, in order
};

const ScriptedRun runs[] = {
    {"tempconv", TEMPCONV, "type Celcius 36.6|click CmdConvert|read Fahrenheit|type Celcius abc|click CmdConvert|box|click CmdEnd",
     "text: 97.88\nbox: 'abc' is not a valid floating point value.\n"},
    {"numsys", NUMSYS, "type InputValue 255|item Systems 1|read InputValue|type InputValue zz|item Systems 0|box|click CmdEnd",
     "text: $FF\nbox: 'zz' is not a valid integer value.\n"},
    {"projectile", PROJECTILE,
     "type TxtSpeed 10|type TxtAngle 45|click CmdStart|read TxtVel|type TxtAngle x|click CmdStart|box|click CmdEnd",
     "text: 10.1936799184506\nbox: 'x' is not a valid floating point value.\n"},
    // Drive C: holds only Canyon.mid: the second piece plays, the first is missing.
    {"musicplay", MUSICPLAY, "item ComboBox1 1|click cbListen|click cbStop|item ComboBox1 0|click cbListen|box|click cbEnd",
     "box: The system cannot find the file specified.\n"},
};

void PrintTo(const ScriptedRun& run, std::ostream* out)
{
    *out << run.name;
}

class Program : public testing::TestWithParam<ScriptedRun> {};

TEST_P(Program, RunsTheScriptAndEndsWithZeroLeavingNoReport)
{
    const ScriptedRun& run = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ASSERT_TRUE(QDir(folder.path()).mkpath("runtime") && QDir(folder.path()).mkpath("C/WINDOWS/MEDIA"));
    ASSERT_TRUE(QFile::setPermissions(folder.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    ASSERT_TRUE(QFile::copy(MEDIA_DIR "/Canyon.mid", folder.filePath("C/WINDOWS/MEDIA/Canyon.mid")));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("XDG_RUNTIME_DIR", folder.filePath("runtime"));
    environment.insert("LC_ALL", "C");
    environment.insert("LD_PRELOAD", SCRIPTED_USER_MODULE);
    environment.insert("SCRIPTED_USER", run.script);
    environment.insert("WINDOWS_DRIVE_C", folder.filePath("C"));
    environment.insert("MIDIPLAYER_AUDIO_DRIVER", "file");
    environment.insert("MIDIPLAYER_AUDIO_FILE", folder.filePath("sound.wav"));
    // Reports go to files of the run's folder, from every process it starts.
    const QString reports = folder.filePath("report");
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":log_path=" + reports);
    environment.insert("UBSAN_OPTIONS", environment.value("UBSAN_OPTIONS") + ":log_path=" + reports);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(run.program, {});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).toStdString(), run.output);

    for (const QString& report : QDir(folder.path()).entryList({"report*"}, QDir::Files)) {
        QFile file(folder.filePath(report));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ADD_FAILURE() << report.toStdString() << ":\n" << file.readAll().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scripted, Program, testing::ValuesIn(runs),
                         [](const testing::TestParamInfo<ScriptedRun>& info) { return std::string(info.param.name); });

} // namespace
