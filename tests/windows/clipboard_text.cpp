// Prints the text on the Windows clipboard in UTF-8, and nothing when it holds
// none: the end-to-end run under Wine reads what the programs show through it
// (end_to_end.py copies a box's text, then runs this in the same Wine prefix).
#include <windows.h>

#include <cstdio>
#include <string>

int main()
{
    if (OpenClipboard(nullptr) == 0)
        return 1;
    std::string text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT); data != nullptr) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data)); wide != nullptr) {
            const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
            if (size > 1) {
                text.resize(static_cast<std::size_t>(size));
                WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
                text.resize(static_cast<std::size_t>(size - 1));
            }
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
