// Preloaded into a built program (LD_PRELOAD) to play a user who follows a
// script, without changing the program. The script comes in SCRIPTED_USER: steps
// separated by '|', each a verb and its words, taken one every 100 ms once the
// main window is up:
//
//     type Celcius 36.6       click the control, select all, type the text
//     click CmdConvert        click the control with the left button
//     item Systems 1          pick item 1 of a radio group (click) or a combo box (arrow keys)
//     read TxtVel             write the text of an edit box: "text: 10.19..."
//     box                     read the error box that is open, then press its OK
//
// What is read goes to standard output: "text: " and an edit box's text, "box: "
// and an error box's text. A step that finds no control, or no box, writes
// "missing: " and the step.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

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

void Take(const QString& step)
{
    const QStringList words = step.split(' ');
    if (words[0] == "box") {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return Say("missing", step);
        const auto* text = box->findChild<QTextEdit*>();
        Say("box", text != nullptr ? text->toPlainText() : QString());
        if (auto* ok = box->findChild<QAbstractButton*>())
            QTest::mouseClick(ok, Qt::LeftButton);
        return;
    }
    QWidget* window = MainWindow();
    QWidget* control = window != nullptr && words.size() > 1 ? window->findChild<QWidget*>(words[1]) : nullptr;
    if (control == nullptr)
        return Say("missing", step);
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
        Say("missing", step);
    }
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

void WaitForTheMainWindow()
{
    if (MainWindow() == nullptr)
        return void(QTimer::singleShot(50, WaitForTheMainWindow));
    TakeStep(0);
}

void Start()
{
    // The user plays this program only: the processes it starts (the media
    // player, a sanitizer's symbolizer) run without the library.
    unsetenv("LD_PRELOAD");
    steps = QString::fromUtf8(std::getenv("SCRIPTED_USER")).split('|', Qt::SkipEmptyParts);
    QTimer::singleShot(0, WaitForTheMainWindow);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(Start)
