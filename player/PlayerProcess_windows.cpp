#include "PlayerProcess.h"

#include "CommandLine.h"
#include "PlayerStop.h"
#include "ReportPipe.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

HANDLE AsHandle(std::intptr_t handle)
{
    return reinterpret_cast<HANDLE>(handle);
}

std::intptr_t AsNumber(HANDLE handle)
{
    return reinterpret_cast<std::intptr_t>(handle);
}

// A job whose processes all end when its last handle closes: the program holds
// the only one, so the player ends with the program, however it ends.
HANDLE MakeJobThatEndsWithTheProgram()
{
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr)
        return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
        CloseHandle(job);
        return nullptr;
    }
    return job;
}

// Starts the command suspended, with the report pipe's write end as the one
// handle it inherits. Returns false when it could not.
bool CreateSuspended(const std::filesystem::path& executable, std::wstring line, HANDLE reportWrite,
                     PROCESS_INFORMATION& started)
{
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<char> storage(size);
    auto* attributes = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage.data());
    if (!InitializeProcThreadAttributeList(attributes, 1, 0, &size))
        return false;
    bool created = false;
    // A handle on the list must be inheritable; no other is inherited.
    if (UpdateProcThreadAttribute(attributes, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &reportWrite, sizeof reportWrite,
                                  nullptr, nullptr) &&
        SetHandleInformation(reportWrite, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT)) {
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup;
        startup.lpAttributeList = attributes;
        // No console window of its own: the player shows nothing.
        created = CreateProcessW(executable.c_str(), line.data(), nullptr, nullptr, TRUE,
                                 CREATE_SUSPENDED | CREATE_NO_WINDOW | EXTENDED_STARTUPINFO_PRESENT, nullptr, nullptr,
                                 &startup.StartupInfo, &started);
    }
    DeleteProcThreadAttributeList(attributes);
    return created;
}

}  // namespace

HRESULT PlayerProcess::Start(const std::filesystem::path& executable, const std::filesystem::path& file,
                             std::unique_ptr<PlayerProcess>& started)
{
    PipeEnd readEnd, writeEnd;
    if (!MakeReportPipe(readEnd, writeEnd))
        return CO_E_SERVER_EXEC_FAILURE;
    const std::wstring line = QuotedArgument(executable.wstring()) + L" --report-handle=" + std::to_wstring(writeEnd) +
                              L" " + QuotedArgument(file.wstring());
    HANDLE job = MakeJobThatEndsWithTheProgram();
    PROCESS_INFORMATION process{};
    const bool created = job != nullptr && CreateSuspended(executable, line, AsHandle(writeEnd), process);
    ClosePipeEnd(writeEnd);
    if (!created) {
        if (job != nullptr)
            CloseHandle(job);
        ClosePipeEnd(readEnd);
        return CO_E_SERVER_EXEC_FAILURE;
    }
    // Before it runs a single instruction: in the job, so that whatever it
    // starts is in it too, and with the event it looks for when it starts.
    HANDLE stop = CreateEventW(nullptr, TRUE, FALSE, PlayerStopEventName(process.dwProcessId).c_str());
    if (stop != nullptr)
        ResetEvent(stop);  // one left by an earlier process of that id is not this player's stop
    if (stop == nullptr || !AssignProcessToJobObject(job, process.hProcess) || ResumeThread(process.hThread) == DWORD(-1)) {
        TerminateProcess(process.hProcess, 1);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        if (stop != nullptr)
            CloseHandle(stop);
        CloseHandle(job);
        ClosePipeEnd(readEnd);
        return CO_E_SERVER_EXEC_FAILURE;
    }
    CloseHandle(process.hThread);

    const Handles handles{AsNumber(process.hProcess), AsNumber(job), AsNumber(stop)};
    return AwaitStart(std::unique_ptr<PlayerProcess>(new PlayerProcess(process.dwProcessId, handles, readEnd)), started);
}

Watchable PlayerProcess::EndSign() const
{
    return handles_.process;
}

void PlayerProcess::AwaitEnd()
{
    // The handle names this process until it is closed, ended or not.
    WaitForSingleObject(AsHandle(handles_.process), INFINITE);
    std::lock_guard lock(mutex_);
    // Whatever the player left behind ends with it.
    EndGroup();
    ended_ = true;
}

void PlayerProcess::AskToStop()
{
    SetEvent(AsHandle(handles_.stop));
}

void PlayerProcess::EndGroup()
{
    TerminateJobObject(AsHandle(handles_.group), 1);
    // The player itself even if it left the job somehow, so that Stop never
    // waits for ever; an ended process is not ended again.
    TerminateProcess(AsHandle(handles_.process), 1);
}

void PlayerProcess::ReleaseHandles()
{
    CloseHandle(AsHandle(handles_.stop));
    CloseHandle(AsHandle(handles_.group));
    CloseHandle(AsHandle(handles_.process));
}
