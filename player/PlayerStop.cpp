#include "PlayerStop.h"

std::wstring PlayerStopEventName(std::uint32_t processId)
{
    return L"Local\\kivocode-midiplayer-stop-" + std::to_wstring(processId);
}
