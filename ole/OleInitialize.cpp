#include "LinkObject.h"
#include "OleLoad.h"

HRESULT OleInitialize(void* /*reserved*/)
{
    if (!EnterOle())
        return S_FALSE;
    RegisterObjectClass(CLSID_StdOleLink, &TLinkObject::Load);
    return S_OK;
}

void OleUninitialize()
{
    LeaveOle();
}
