// Preloaded into a built program (LD_PRELOAD) to play its user without changing
// it: each message box is read aloud on standard output and closed with OK, and
// the main window, once it is up, is read and closed.
//
//     box: Application Error
//     Exception EReadError in module musicplay_bad_data at 0001A2B4.
//     Error reading OleSolvane.Data: Invalid stream format.
//
//     running: Επιλογή μουσικού κομματιού

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>

namespace {

void ReadAndClose()
{
    // An error box is a dialog showing its text in a read-only text field, with
    // one button: OK.
    if (auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        const auto* text = box->findChild<QTextEdit*>();
        std::printf("box: %s\n%s\n", qPrintable(box->windowTitle()),
                    text != nullptr ? qPrintable(text->toPlainText()) : "");
        std::fflush(stdout);
        if (auto* ok = box->findChild<QAbstractButton*>())
            ok->click();
        return;
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->isWindow() && qobject_cast<QDialog*>(window) == nullptr) {
            std::printf("running: %s\n", qPrintable(window->windowTitle()));
            std::fflush(stdout);
            window->close();
            return;
        }
    }
}

void StartPlaying()
{
    auto* user = new QTimer(QCoreApplication::instance());
    QObject::connect(user, &QTimer::timeout, ReadAndClose);
    user->start(10);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartPlaying)
