#include "HResult.h"

#include <map>

std::string SystemMessageText(HRESULT code)
{
    // The texts as the system's message table has them, trailing full stop and line
    // break included; whoever shows them trims what it must.
    static const std::map<HRESULT, std::string> texts = {
        {E_FAIL, "Unspecified error\r\n"},
        {E_OUTOFMEMORY, "Not enough memory resources are available to complete this operation.\r\n"},
        {E_INVALIDARG, "The parameter is incorrect.\r\n"},
        {REGDB_E_CLASSNOTREG, "Class not registered\r\n"},
        {HResultFromWin32(2), "The system cannot find the file specified.\r\n"},
        {HResultFromWin32(3), "The system cannot find the path specified.\r\n"},
        {MakeHResult(0x80004001), "Not implemented\r\n"},
        {MakeHResult(0x80030002), "%1 could not be found.\r\n"},
        {MakeHResult(0x800300FB), "The file %1 is not a valid compound file.\r\n"},
        {MakeHResult(0x80030109), "The compound file %1 is corrupt.\r\n"},
        {MakeHResult(0x800401F0), "CoInitialize has not been called.\r\n"},
    };
    const auto text = texts.find(code);
    return text == texts.end() ? std::string() : text->second;
}
