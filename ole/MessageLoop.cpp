#include "MessageLoop.h"

namespace {

DescriptorWatcher installed;

} // namespace

void InstallDescriptorWatcher(DescriptorWatcher watcher)
{
    installed = std::move(watcher);
}

std::unique_ptr<DescriptorWatch> WatchDescriptor(int fd, std::function<void()> ready)
{
    return installed ? installed(fd, std::move(ready)) : nullptr;
}
