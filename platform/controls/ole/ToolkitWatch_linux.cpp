#include "ToolkitWatch.h"

#include <QCoreApplication>
#include <QSocketNotifier>

namespace {

class DescriptorWatch : public SystemWatch {
public:
    DescriptorWatch(int fd, std::function<void()> ready)
        : notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance()))
    {
        QObject::connect(notifier_, &QSocketNotifier::activated, [ready = std::move(ready)] { ready(); });
    }
    ~DescriptorWatch() override
    {
        notifier_->setEnabled(false);
        notifier_->deleteLater();
    }

private:
    QSocketNotifier* notifier_;
};

} // namespace

std::unique_ptr<SystemWatch> WatchInToolkitLoop(Watchable watched, std::function<void()> ready)
{
    if (QCoreApplication::instance() == nullptr)
        return nullptr;
    return std::make_unique<DescriptorWatch>(static_cast<int>(watched), std::move(ready));
}
