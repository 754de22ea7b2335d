#include "OleExceptions.h"

#include <cstdio>

std::string OleSysErrorMessage(HRESULT code)
{
    std::string text = SystemMessageText(code);
    if (text.size() > 255) {
        text.resize(255);
        // Never leave half of a UTF-8 character at the cut.
        while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
            text.pop_back();
        if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0)
            text.pop_back();
    }
    while (!text.empty() && (static_cast<unsigned char>(text.back()) <= ' ' || text.back() == '.'))
        text.pop_back();
    if (!text.empty())
        return text;
    char fallback[32];
    std::snprintf(fallback, sizeof fallback, "OLE error %.8X", static_cast<unsigned>(code));
    return fallback;
}

EOleSysError::EOleSysError(HRESULT code) : EOleError(OleSysErrorMessage(code)), code_(code)
{
}

void OleCheck(HRESULT code)
{
    if (Failed(code))
        throw EOleSysError(code);
}
