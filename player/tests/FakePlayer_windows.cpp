// A stand-in for the media player on Windows, started through the client by
// player_process_test. It speaks the player's handshake and does what
// FAKE_PLAYER_DOES says:
//
//   play      reports that it plays, then waits until asked to stop, and ends with 0
//   deaf      reports that it plays, and never ends by itself
//   spawn     starts a deaf copy of itself, writes its process id to
//             FAKE_PLAYER_CHILD_FILE, then plays
//   end       reports that it plays, then that the piece is over, and ends
//   die       reports that it plays, then that its output failed, and ends
//   fail      reports MIDI_E_NOAUDIODEVICE and ends
//   mute      ends without a word
//
// It plays only when its file argument is FAKE_PLAYER_EXPECTS, as the
// system's own rules read its command line; otherwise it reports
// MIDI_E_INVALIDFILE.

#include "Handshake.h"
#include "PlayerStop.h"

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace {

std::wstring Environment(const wchar_t* name)
{
    wchar_t value[4096];
    const DWORD length = GetEnvironmentVariableW(name, value, 4096);
    return length > 0 && length < 4096 ? std::wstring(value, length) : std::wstring();
}

}  // namespace

int main()
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    const std::wstring prefix = L"--report-handle=";
    if (arguments == nullptr || count != 3 || std::wstring(arguments[1]).rfind(prefix, 0) != 0)
        return 2;
    const PipeEnd report = std::stoll(std::wstring(arguments[1]).substr(prefix.size()));
    const std::wstring does = Environment(L"FAKE_PLAYER_DOES");

    if (arguments[2] != Environment(L"FAKE_PLAYER_EXPECTS")) {
        SendReport(report, MIDI_E_INVALIDFILE);
        return 1;
    }
    if (does == L"mute")
        return 1;
    if (does == L"fail") {
        SendReport(report, MIDI_E_NOAUDIODEVICE);
        return 1;
    }
    if (does == L"spawn") {
        SetEnvironmentVariableW(L"FAKE_PLAYER_DOES", L"deaf");
        std::wstring line = GetCommandLineW();
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child{};
        if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &child))
            return 3;
        const std::string id = std::to_string(child.dwProcessId);
        HANDLE file = CreateFileW(Environment(L"FAKE_PLAYER_CHILD_FILE").c_str(), GENERIC_WRITE, 0, nullptr,
                                  CREATE_ALWAYS, 0, nullptr);
        DWORD written = 0;
        WriteFile(file, id.data(), static_cast<DWORD>(id.size()), &written, nullptr);
        CloseHandle(file);
    }
    SendReport(report, S_OK);
    if (does == L"end" || does == L"die") {
        SendReport(report, does == L"end" ? S_OK : MIDI_E_OUTPUTFAILED);
        return 0;
    }
    if (does == L"deaf")
        Sleep(INFINITE);
    HANDLE stop = OpenEventW(SYNCHRONIZE, FALSE, PlayerStopEventName(GetCurrentProcessId()).c_str());
    if (stop == nullptr)
        return 4;
    WaitForSingleObject(stop, INFINITE);
    return 0;
}
