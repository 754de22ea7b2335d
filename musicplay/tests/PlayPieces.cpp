// Preloaded into the built music-piece player (LD_PRELOAD) to play its user
// without changing it. Once the window is up it chooses each piece that
// PLAY_PIECES names ("0 1") and clicks "Play", each player writing its sound
// into PLAY_WAV_DIR/piece-N.wav; it then prints the players that run, and ends
// as PLAY_THEN says:
//
//     End         clicks "End"
//     CloseBox    asks the window to close, as its close box does
//     Wait        does nothing more: the test ends the program
//
//     players: 4711 4712
//
// An error box, which no step expects, is printed ("box: ...") and closed.

#include "Processes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

QPushButton* Button(QWidget* window, const QString& caption)
{
    for (QPushButton* button : window->findChildren<QPushButton*>())
        if (button->text() == caption)
            return button;
    return nullptr;
}

void CloseErrorBoxes()
{
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        std::printf("box: %s\n", qPrintable(box->windowTitle()));
        std::fflush(stdout);
        if (auto* ok = box->findChild<QAbstractButton*>())
            ok->click();
    }
}

void PlayThePieces(QWidget* window)
{
    auto* list = window->findChild<QComboBox*>();
    QPushButton* play = Button(window, "Play");
    if (list == nullptr || play == nullptr)
        return;
    const QString wavFolder = qEnvironmentVariable("PLAY_WAV_DIR");
    for (const QString& piece : qEnvironmentVariable("PLAY_PIECES").split(' ', Qt::SkipEmptyParts)) {
        const QString wav = wavFolder + "/piece-" + piece + ".wav";
        setenv("MIDIPLAYER_AUDIO_FILE", qPrintable(wav), 1);
        // The arrow keys step through the list's items.
        QTest::mouseClick(list->lineEdit(), Qt::LeftButton);
        while (list->currentIndex() < piece.toInt())
            QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(play, Qt::LeftButton);
    }
    std::printf("players:");
    for (pid_t player : ChildProcesses(getpid(), "midiplayer"))
        std::printf(" %d", static_cast<int>(player));
    std::printf("\n");
    std::fflush(stdout);

    const QString then = qEnvironmentVariable("PLAY_THEN");
    if (then == "End") {
        QTest::mouseClick(Button(window, "End"), Qt::LeftButton);
    } else if (then == "CloseBox") {
        QCloseEvent closeRequest;
        QCoreApplication::sendEvent(window->windowHandle(), &closeRequest);
    }
}

void WaitForTheWindow(QTimer* user)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && qobject_cast<QDialog*>(window) == nullptr) {
            user->stop();
            PlayThePieces(window);
            return;
        }
    }
}

void StartPlaying()
{
    // The players that the program starts are left alone.
    unsetenv("LD_PRELOAD");
    auto* boxes = new QTimer(QCoreApplication::instance());
    QObject::connect(boxes, &QTimer::timeout, CloseErrorBoxes);
    boxes->start(10);
    auto* user = new QTimer(QCoreApplication::instance());
    QObject::connect(user, &QTimer::timeout, [user] { WaitForTheWindow(user); });
    user->start(10);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartPlaying)
