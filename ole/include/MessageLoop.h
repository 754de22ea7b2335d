#pragma once
// News from outside the program reaches the main thread through its message
// loop, as calls from other processes reach a single-threaded apartment: an
// object that waits for a server of its own (a player that may end) asks to be
// called there when a descriptor of the server's becomes readable. The loop is
// the toolkit's; the OLE container control installs it (OleContainer.h), a test
// may install its own.
//
//     std::unique_ptr<DescriptorWatch> watch = WatchDescriptor(fd, [] { ...read fd... });
//     ...
//     watch.reset();  // before fd is closed

#include <functional>
#include <memory>

// While it lives, the loop calls its ready function whenever the descriptor is
// readable (also at its end of file).
class DescriptorWatch {
public:
    virtual ~DescriptorWatch() = default;
};

using DescriptorWatcher = std::function<std::unique_ptr<DescriptorWatch>(int fd, std::function<void()> ready)>;

// Makes watcher the loop's; an empty one removes it.
void InstallDescriptorWatcher(DescriptorWatcher watcher);

// A watch on fd by the installed loop; nullptr when none is installed, and then
// nothing calls ready.
std::unique_ptr<DescriptorWatch> WatchDescriptor(int fd, std::function<void()> ready);
