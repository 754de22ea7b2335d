#include "ToolkitWatch.h"

#include <QCoreApplication>
#include <QWinEventNotifier>

#include <windows.h>

namespace {

class HandleWatch : public SystemWatch {
public:
    HandleWatch(HANDLE handle, std::function<void()> ready)
        : notifier_(new QWinEventNotifier(handle, QCoreApplication::instance()))
    {
        QObject::connect(notifier_, &QWinEventNotifier::activated, [ready = std::move(ready)] { ready(); });
    }
    ~HandleWatch() override
    {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
    }

private:
    QWinEventNotifier* notifier_;
};

} // namespace

std::unique_ptr<SystemWatch> WatchInToolkitLoop(Watchable watched, std::function<void()> ready)
{
    if (QCoreApplication::instance() == nullptr)
        return nullptr;
    return std::make_unique<HandleWatch>(reinterpret_cast<HANDLE>(watched), std::move(ready));
}
