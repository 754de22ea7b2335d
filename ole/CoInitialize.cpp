#include "CoInitialize.h"

namespace {

// Each thread initialises COM for itself.
thread_local int initialisations = 0;

} // namespace

HRESULT CoInitialize(void* /*reserved*/)
{
    return initialisations++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize()
{
    if (initialisations > 0)
        --initialisations;
}

int ComInitializations()
{
    return initialisations;
}
