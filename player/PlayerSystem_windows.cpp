#include "PlayerSystem.h"

#include "Installation.h"

#include <windows.h>
#include <shellapi.h>

namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string bytes(size > 0 ? size : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, bytes.data(), size, nullptr, nullptr);
    bytes.resize(bytes.size() - 1);  // the terminating zero
    return bytes;
}

}  // namespace

std::vector<std::string> PlayerArguments(int argc, char* argv[])
{
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (wide == nullptr)
        return std::vector<std::string>(argv, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 0; i < count; ++i)
        arguments.push_back(Utf8(wide[i]));
    LocalFree(wide);
    return arguments;
}

PipeEnd KeepToItself(PipeEnd reportPipe)
{
    return reportPipe >= 0 && SetHandleInformation(reinterpret_cast<HANDLE>(reportPipe), HANDLE_FLAG_INHERIT, 0)
               ? reportPipe
               : -1;
}

// Windows has no signal for a closed pipe: a write to it only fails.
void SurviveAClosedStandardError() {}

std::string_view ReportOptionPrefix()
{
    return "--report-handle=";
}

std::string DefaultSoundFont()
{
    const std::u8string path = (ExecutableFolder() / "sounds" / "default-GM.sf2").u8string();
    return std::string(path.begin(), path.end());
}

std::vector<std::string> AudioDriversInOrder()
{
    return {"wasapi", "dsound", "waveout"};
}
