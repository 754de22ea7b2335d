#include "ProcessPlatform.h"

#include "Application.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

void ChooseDisplayPlatform()
{
    // The toolkit reads the platform from the environment when it starts.
    const std::string platform = DisplayPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"));
    if (!platform.empty())
        setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
}

unsigned long long ModuleOffset(const void* address)
{
    Dl_info info;
    if (dladdr(address, &info) != 0 && info.dli_fbase != nullptr)
        return reinterpret_cast<unsigned long long>(address) - reinterpret_cast<unsigned long long>(info.dli_fbase);
    return reinterpret_cast<unsigned long long>(address);
}
