// Ends any Qt program right after the first paint of its first window, so that a
// benchmark can measure what the program costs up to the moment a user sees it.
// It is preloaded from outside (LD_PRELOAD), so the program needs no switch:
//
//     LD_PRELOAD=libfirst_paint_stop.so QT_QPA_PLATFORM=offscreen ./tempconv
//
// Its static initialiser asks the toolkit to call InstallFilter once the
// application object exists; the filter waits for the first paint event of a
// window and then ends the process as soon as the event loop is idle again, that
// is, after the whole window has been painted. The process ends with _exit, so
// nothing of the program's teardown is counted.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <unistd.h>

namespace {

class FirstPaintFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            QTimer::singleShot(0, [] {
                std::fflush(nullptr);
                _exit(0);
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool seen_ = false;
};

void InstallFilter()
{
    QCoreApplication::instance()->installEventFilter(new FirstPaintFilter);
}

struct Registration {
    Registration() { qAddPreRoutine(InstallFilter); }
} registration;

} // namespace
