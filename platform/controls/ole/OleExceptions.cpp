#include "OleExceptions.h"

#include <cstdio>

std::string OleSysErrorMessage(HRESULT code)
{
    return OleSysErrorMessage(code, SystemMessageText(code));
}

std::string OleSysErrorMessage(HRESULT code, std::string text)
{
    // At most 255 characters: the cut falls before the 256th character's first byte.
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const bool startsACharacter = (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
        if (startsACharacter && ++characters > 255) {
            text.resize(i);
            break;
        }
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
