// Preloaded into a built program (LD_PRELOAD) to play a user who follows a
// script, without changing the program. The script comes in SCRIPTED_USER: steps
// separated by '|', each a verb and its words, taken one every 100 ms once the
// program shows its main window, or a box that comes before it:
//
//     type Celcius 36.6       click the control, select all, type the text
//     click CmdConvert        click the control with the left button
//     item Systems 1          pick item 1 of a radio group (click) or a combo box (arrow keys)
//     read TxtVel             write the text of an edit box: "text: 10.19..."
//     box                     read the error box that is open, then press its OK
//     box titled              the same, with the box's title on a line before its text
//     running                 write the title of the main window: "running: Επιλογή μουσικού κομματιού"
//     close                   ask the main window to close, as its close box does
//     env NAME VALUE          set a variable of the environment that the processes the program
//                             starts from now on inherit; VALUE is the rest of the step
//     players                 write the process ids of the media players (midiplayer) the program
//                             has started and not yet reaped: "players: 4711 4712"
//
// What is written goes to standard output, one line a step (a box's text may
// take more). A step that finds no control, no box or no main window writes
// "missing: " and the step. When the script ends, the program runs on until it
// ends by itself or is ended.

#include "Processes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QStringList steps;

QWidget* MainWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && qobject_cast<QDialog*>(window) == nullptr)
            return window;
    return nullptr;
}

void Say(const char* what, const QString& text)
{
    std::printf("%s: %s\n", what, qPrintable(text));
    std::fflush(stdout);
}

void PickItem(QWidget& control, int index)
{
    if (auto* combo = qobject_cast<QComboBox*>(&control)) {
        combo->setFocus();
        for (int press = 0; press < 10 && combo->currentIndex() != index; ++press)
            QTest::keyClick(combo, combo->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        return;
    }
    const QList<QRadioButton*> options = control.findChildren<QRadioButton*>();
    if (index < options.size())
        QTest::mouseClick(options[index], Qt::LeftButton);
}

// An error box is a dialog showing its text in a read-only text field, with one
// button: OK. Says whether there was one.
bool ReadTheBox(bool withTitle)
{
    auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    if (box == nullptr)
        return false;
    const auto* field = box->findChild<QTextEdit*>();
    const QString text = field != nullptr ? field->toPlainText() : QString();
    Say("box", withTitle ? box->windowTitle() + '\n' + text : text);
    if (auto* ok = box->findChild<QAbstractButton*>())
        QTest::mouseClick(ok, Qt::LeftButton);
    return true;
}

// The steps on the program as a whole; says whether words named one.
bool TakeProgramStep(const QStringList& words)
{
    const QString& verb = words[0];
    if (verb == "env" && words.size() > 2) {
        setenv(qPrintable(words[1]), qPrintable(words.mid(2).join(' ')), 1);
    } else if (verb == "players") {
        QString players;
        for (pid_t player : ChildProcesses(getpid(), "midiplayer"))
            players += ' ' + QString::number(player);
        std::printf("players:%s\n", qPrintable(players));
        std::fflush(stdout);
    } else {
        return false;
    }
    return true;
}

// The steps on the main window and its controls; says whether words named one.
bool TakeWindowStep(const QStringList& words)
{
    QWidget* window = MainWindow();
    if (window == nullptr)
        return false;
    if (words[0] == "running") {
        Say("running", window->windowTitle());
        return true;
    }
    if (words[0] == "close") {
        // A press of the close box reaches the program as this event, sent to the
        // window of the window system rather than to the widget.
        QCloseEvent request;
        QCoreApplication::sendEvent(window->windowHandle(), &request);
        return true;
    }
    QWidget* control = words.size() > 1 ? window->findChild<QWidget*>(words[1]) : nullptr;
    if (control == nullptr)
        return false;
    if (words[0] == "click") {
        QTest::mouseClick(control, Qt::LeftButton);
    } else if (words[0] == "type" && words.size() > 2) {
        QTest::mouseClick(control, Qt::LeftButton);
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, words[2]);
    } else if (words[0] == "read" && qobject_cast<QLineEdit*>(control) != nullptr) {
        Say("text", qobject_cast<QLineEdit*>(control)->text());
    } else if (words[0] == "item" && words.size() > 2) {
        PickItem(*control, words[2].toInt());
    } else {
        return false;
    }
    return true;
}

void Take(const QString& step)
{
    const QStringList words = step.split(' ', Qt::SkipEmptyParts);
    bool taken = false;
    if (words.value(0) == "box")
        taken = ReadTheBox(words.value(1) == "titled");
    else if (!words.isEmpty())
        taken = TakeProgramStep(words) || TakeWindowStep(words);
    if (!taken)
        Say("missing", step);
}

// The next step is planned before this one is taken: a click that opens an error
// box does not return until the box closes, and the box's step must come meanwhile.
void TakeStep(int index)
{
    if (index >= steps.size())
        return;
    QTimer::singleShot(100, [index] { TakeStep(index + 1); });
    Take(steps[index]);
}

// A program that cannot start shows its start-up report in a box and never a
// main window.
void WaitForTheProgram()
{
    if (MainWindow() == nullptr && QApplication::activeModalWidget() == nullptr)
        return void(QTimer::singleShot(50, WaitForTheProgram));
    TakeStep(0);
}

void Start()
{
    // The user plays this program only: the processes it starts (the media
    // player, a sanitizer's symbolizer) run without the library.
    unsetenv("LD_PRELOAD");
    steps = QString::fromUtf8(std::getenv("SCRIPTED_USER")).split('|', Qt::SkipEmptyParts);
    QTimer::singleShot(0, WaitForTheProgram);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
