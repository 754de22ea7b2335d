#pragma once
// Looking at processes from a test: which players a process has started, what
// they were told to play, and whether they are gone.

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <sys/types.h>
#include <vector>

// Polls condition every 10 ms for at most limit; says whether it came true.
bool WaitUntil(const std::function<bool()>& condition,
               std::chrono::milliseconds limit = std::chrono::milliseconds(10000));

// Neither running nor a zombie: the process is gone from the system.
bool Gone(pid_t pid);

// The processes whose parent is parent, zombies among them, that run the
// executable named name ("midiplayer").
std::set<pid_t> ChildProcesses(pid_t parent, const std::string& name);

// The arguments a process was started with, its executable first; empty once it
// is a zombie or gone.
std::vector<std::string> CommandLine(pid_t pid);
