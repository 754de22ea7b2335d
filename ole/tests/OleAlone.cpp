// A program that initialises OLE and links the ole library alone: it must link.
#include "OleLoad.h"

int main()
{
    const bool initialised = OleInitialize(nullptr) == S_OK;
    OleUninitialize();
    return initialised ? 0 : 1;
}
