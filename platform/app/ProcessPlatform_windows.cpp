#include "ProcessPlatform.h"

#include <windows.h>

void ChooseDisplayPlatform()
{
    // The toolkit starts its windows platform, or the one QT_QPA_PLATFORM names.
}

unsigned long long ModuleOffset(const void* address)
{
    HMODULE module = nullptr;
    const DWORD flags = GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (GetModuleHandleExW(flags, static_cast<LPCWSTR>(address), &module) != 0 && module != nullptr)
        return reinterpret_cast<unsigned long long>(address) - reinterpret_cast<unsigned long long>(module);
    return reinterpret_cast<unsigned long long>(address);
}
