#include "PlayerProcess.h"

#include "ReportPipe.h"

// What both systems share; the system's own calls are in PlayerProcess_linux.cpp
// and PlayerProcess_windows.cpp.

PlayerProcess::PlayerProcess(ProcessNumber id, Handles handles, PipeEnd report)
    : id_(id), handles_(handles), report_(report), waiter_([this] { WaitForEnd(); })
{
}

PlayerProcess::~PlayerProcess()
{
    End(true, StopLimit);
    ClosePipeEnd(report_);
    ReleaseHandles();
}

HRESULT PlayerProcess::AwaitStart(std::unique_ptr<PlayerProcess> player, std::unique_ptr<PlayerProcess>& started)
{
    const HRESULT result = AwaitReport(player->report_, ReportLimit);
    if (Succeeded(result))
        started = std::move(player);
    else if (result == CO_E_SERVER_EXEC_FAILURE || result == RPC_E_TIMEOUT)
        player->End(false, std::chrono::milliseconds(0));
    else
        player->End(false, FailureGrace);  // it reported, and says why on standard error before it ends
    return result;
}

bool PlayerProcess::Running() const
{
    std::lock_guard lock(mutex_);
    return !ended_;
}

void PlayerProcess::WaitForEnd()
{
    AwaitEnd();
    endHeard_.notify_all();
}

void PlayerProcess::End(bool askFirst, std::chrono::milliseconds limit)
{
    {
        std::unique_lock lock(mutex_);
        if (!ended_) {
            if (askFirst)
                AskToStop();
            if (!endHeard_.wait_for(lock, limit, [this] { return ended_; }))
                EndGroup();
        }
    }
    if (waiter_.joinable())
        waiter_.join();
}
