// Each built program as a process, its user played by a preloaded library
// (tests/ScriptedUser.cpp): start, a conversion or Play and Stop, an error box,
// the end button. The program must end with 0 after showing what the script reads.
// Every program of the list (programs) is run, with the script of its folder,
// PROGRAM/tests/scripted_run.txt.
//
// Built with the sanitizers (./dev sanitize), this is the leak check of the
// programs: every process of the run, the media player started by "Play"
// included, writes any report into the run's folder, and a report fails the run.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScriptedRun {
    std::string name;
    std::string program;
    std::string scriptFile; // PROGRAM/tests/scripted_run.txt
};

// The programs of the list, each with its built executable and its script, as
// the build wrote them to RUNS_FILE: one line each, its three fields apart by tabs.
std::vector<ScriptedRun> ListedRuns()
{
    std::vector<ScriptedRun> runs;
    QFile file(RUNS_FILE);
    if (!file.open(QIODevice::ReadOnly))
        return runs;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3)
            runs.push_back({fields[0].toStdString(), fields[1].toStdString(), fields[2].toStdString()});
    }
    return runs;
}

// A script file's first line after the notes (#) is the script, the lines after it
// what the user reads. False when the file cannot be read or holds no script.
bool ReadScript(const std::string& path, QString* script, QString* output)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    while (!lines.isEmpty() && lines.first().startsWith('#'))
        lines.removeFirst();
    if (lines.isEmpty() || lines.first().isEmpty())
        return false;
    *script = lines.takeFirst();
    *output = lines.join('\n');
    return true;
}

TEST(ScriptedRuns, TheListOfProgramsIsRead)
{
    EXPECT_FALSE(ListedRuns().empty()) << "no programs in " RUNS_FILE;
}

void PrintTo(const ScriptedRun& run, std::ostream* out)
{
    *out << run.name;
}

class Program : public testing::TestWithParam<ScriptedRun> {};

TEST_P(Program, RunsTheScriptAndEndsWithZeroLeavingNoReport)
{
    const ScriptedRun& run = GetParam();
    QString script, output;
    ASSERT_TRUE(ReadScript(run.scriptFile, &script, &output))
        << run.name << " has no scripted run: write its script into " << run.scriptFile;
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
    environment.insert("SCRIPTED_USER", script);
    environment.insert("WINDOWS_DRIVE_C", folder.filePath("C"));
    environment.insert("MIDIPLAYER_AUDIO_DRIVER", "file");
    environment.insert("MIDIPLAYER_AUDIO_FILE", folder.filePath("sound.wav"));
    // Reports go to files of the run's folder, from every process it starts.
    const QString reports = folder.filePath("report");
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":log_path=" + reports);
    environment.insert("UBSAN_OPTIONS", environment.value("UBSAN_OPTIONS") + ":log_path=" + reports);

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QString::fromStdString(run.program), {});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).toStdString(), output.toStdString());

    for (const QString& report : QDir(folder.path()).entryList({"report*"}, QDir::Files)) {
        QFile file(folder.filePath(report));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ADD_FAILURE() << report.toStdString() << ":\n" << file.readAll().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Scripted, Program, testing::ValuesIn(ListedRuns()),
                         [](const testing::TestParamInfo<ScriptedRun>& info) { return info.param.name; });

} // namespace
