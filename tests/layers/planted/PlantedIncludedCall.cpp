// A planted fault: a library on the base initialises COM, through a header of the
// OLE layer found by a relative path that a macro names after a digraph.
#define OLE_HEADER "../../../ole/include/CoInitialize.h"
%:include OLE_HEADER

bool InitialisePlanted()
{
    return Succeeded(CoInitialize(nullptr));
}
