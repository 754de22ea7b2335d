#include "CoInitialize.h"
#include "LinkObject.h"
#include "OleLoad.h"

HRESULT OleInitialize(void* /*reserved*/)
{
    // OLE runs on COM: it initialises COM on the thread as well, and undoes that.
    CoInitialize(nullptr);
    if (!EnterOle())
        return S_FALSE;
    RegisterObjectClass(CLSID_StdOleLink, &TLinkObject::Load);
    return S_OK;
}

void OleUninitialize()
{
    if (OleInitializations() == 0)
        return;
    LeaveOle();
    CoUninitialize();
}
