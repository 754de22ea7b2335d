// Linked into a copy of the music-piece player beside its main block, to watch
// its start-up and end from inside: at five moments it prints how many
// initialisations of OLE and of COM the main thread holds.
//
//     toolkit starts: OLE 1              Initialize, after OleInitialize
//     a link loads: OLE 1, COM 2         the form is being created
//     form destroyed: OLE 1, COM 2       Run ends, OLE still up
//     main returned: OLE 0, COM 1        OleUninitialize came first
//     process ends: OLE 0, COM 0         CoUninitialize at the very end
//
// The program runs with the scripted user preloaded, which closes its window.

#include "CoInitialize.h"
#include "Guid.h"
#include "OleLoad.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

void PrintCounts(const char* moment, bool withCom = true)
{
    if (withCom)
        std::printf("%s: OLE %d, COM %d\n", moment, OleInitializations(), ComInitializations());
    else
        std::printf("%s: OLE %d\n", moment, OleInitializations());
    std::fflush(stdout);
}

ObjectLoader linkLoader;

// Hands each load on to the link class, noting the first.
HRESULT NotingLoader(Storage& storage, IOleClientSite* site, std::unique_ptr<IOleObject>& object)
{
    static bool noted = false;
    if (!noted)
        PrintCounts("a link loads");
    noted = true;
    return linkLoader(storage, site, object);
}

// Handlers registered with atexit while main runs are called when main has
// returned, before the destructors of the objects made before main.
void MainReturned()
{
    PrintCounts("main returned");
}

// Waits for the main window to show, then for its destruction.
class WindowWatcher : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && window != nullptr && window->isWindow() && !watching_) {
            watching_ = true;
            QObject::connect(window, &QObject::destroyed, [] {
                PrintCounts("form destroyed");
                std::atexit(MainReturned);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool watching_ = false;
};

void StartWatching()
{
    PrintCounts("toolkit starts", false);
    linkLoader = RegisterObjectClass(CLSID_StdOleLink, NotingLoader);
    auto* watcher = new WindowWatcher;
    watcher->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

// Runs after every destructor of the program's own objects, the application
// object's among them.
__attribute__((destructor)) void ProcessEnds()
{
    PrintCounts("process ends");
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartWatching)
