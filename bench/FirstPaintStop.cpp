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
//
// With FIRST_PAINT_PNG=FILE set, it first writes what the window shows to FILE:
// the pixels of the window's backing store as the screen has them, not a new
// rendering, so that two programs' first paints can be compared pixel by pixel.
// A window that cannot be grabbed or a file that cannot be written ends the
// process with exit code 3.

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Writes the window's pixels to the file named by FIRST_PAINT_PNG, if any.
bool SaveFirstPaint(QWidget* window)
{
    const char* file = std::getenv("FIRST_PAINT_PNG");
    if (file == nullptr || *file == '\0')
        return true;
    if (window == nullptr || window->screen() == nullptr)
        return false;
    const QPixmap pixels = window->screen()->grabWindow(window->winId());
    return !pixels.isNull() && pixels.save(QString::fromLocal8Bit(file), "PNG");
}

class FirstPaintFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            QPointer<QWidget> window = static_cast<QWidget*>(watched);
            QTimer::singleShot(0, [window] {
                const bool saved = SaveFirstPaint(window);
                std::fflush(nullptr);
                _exit(saved ? 0 : 3);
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
