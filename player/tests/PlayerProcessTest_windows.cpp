// The client's Windows player process, with a stand-in player
// (FakePlayer_windows.cpp): its command line, the one handle it inherits, its
// end with Stop, with the piece and with the program's job, and the faults it
// reports.

#include "Installation.h"
#include "PlayerProcess.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path FakePlayer = ExecutableFolder() / "fake_player.exe";

// The stand-in's orders, for the players started while it lives.
struct Orders {
    Orders(const wchar_t* does, const std::wstring& expects = L"C:\\WINDOWS\\MEDIA\\Canyon.mid")
    {
        SetEnvironmentVariableW(L"FAKE_PLAYER_DOES", does);
        SetEnvironmentVariableW(L"FAKE_PLAYER_EXPECTS", expects.c_str());
    }
    ~Orders()
    {
        SetEnvironmentVariableW(L"FAKE_PLAYER_DOES", nullptr);
        SetEnvironmentVariableW(L"FAKE_PLAYER_EXPECTS", nullptr);
    }
};

// A handle of the test's own on a process, which outlives the client's.
struct Watched {
    explicit Watched(ProcessNumber id) : process(OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, DWORD(id))) {}
    ~Watched()
    {
        if (process != nullptr)
            CloseHandle(process);
    }
    bool Ended() const { return process != nullptr && WaitForSingleObject(process, 0) == WAIT_OBJECT_0; }
    DWORD ExitCode() const
    {
        DWORD code = STILL_ACTIVE;
        GetExitCodeProcess(process, &code);
        return code;
    }
    HANDLE process;
};

TEST(WindowsPlayerProcess, TheFileNameReachesThePlayerAsItIs)
{
    for (const wchar_t* name : {L"C:\\WINDOWS\\MEDIA\\Canyon.mid", L"C:\\My Music\\a b.mid", L"a \"quoted\" name.mid",
                                L"C:\\folder with a backslash at the end\\", L"back\\\\slashes\\\"and quote",
                                L"%PATH% & | ^ < > 'x'", L"Σόλβανη.rmi", L"  "}) {
        Orders orders(L"play", name);
        std::unique_ptr<PlayerProcess> player;
        EXPECT_EQ(PlayerProcess::Start(FakePlayer, name, player), S_OK) << fs::path(name).string();
    }
}

TEST(WindowsPlayerProcess, StopAsksThePlayerFirstAndEndsOneThatDoesNotListen)
{
    for (auto [does, exitCode] : {std::pair{L"play", DWORD(0)}, std::pair{L"deaf", DWORD(1)}}) {
        Orders orders(does);
        std::unique_ptr<PlayerProcess> player;
        ASSERT_EQ(PlayerProcess::Start(FakePlayer, L"C:\\WINDOWS\\MEDIA\\Canyon.mid", player), S_OK);
        Watched watched(player->Id());
        EXPECT_TRUE(player->Running());
        player.reset();
        EXPECT_TRUE(watched.Ended());
        EXPECT_EQ(watched.ExitCode(), exitCode) << fs::path(does).string();
    }
}

TEST(WindowsPlayerProcess, WhatThePlayerStartsEndsWithIt)
{
    const fs::path childFile = fs::temp_directory_path() / "player_process_test_child.txt";
    SetEnvironmentVariableW(L"FAKE_PLAYER_CHILD_FILE", childFile.c_str());
    Orders orders(L"spawn");
    std::unique_ptr<PlayerProcess> player;
    ASSERT_EQ(PlayerProcess::Start(FakePlayer, L"C:\\WINDOWS\\MEDIA\\Canyon.mid", player), S_OK);
    ProcessNumber childId = 0;
    std::ifstream(childFile) >> childId;
    ASSERT_NE(childId, 0);
    Watched child(childId);
    ASSERT_NE(child.process, nullptr);
    EXPECT_FALSE(child.Ended());
    player.reset();
    EXPECT_TRUE(child.Ended());
    fs::remove(childFile);
}

TEST(WindowsPlayerProcess, TheEndSignTellsOfTheEndAndThePipeHoldsTheLastWord)
{
    for (auto [does, reason] : {std::pair{L"end", S_OK}, std::pair{L"die", MIDI_E_OUTPUTFAILED}}) {
        Orders orders(does);
        std::unique_ptr<PlayerProcess> player;
        ASSERT_EQ(PlayerProcess::Start(FakePlayer, L"C:\\WINDOWS\\MEDIA\\Canyon.mid", player), S_OK);
        ASSERT_EQ(WaitForSingleObject(reinterpret_cast<HANDLE>(player->EndSign()), INFINITE), WAIT_OBJECT_0);
        EXPECT_EQ(ReadEndReport(player->ReportPipe()), reason) << fs::path(does).string();
    }
}

TEST(WindowsPlayerProcess, AFailedStartGivesThePlayersReasonAndLeavesNoPlayer)
{
    struct Case {
        const wchar_t* does;
        fs::path executable;
        HRESULT expected;
    };
    const fs::path missing = FakePlayer.parent_path() / "no_such_player.exe";
    for (const Case& c : {Case{L"fail", FakePlayer, MIDI_E_NOAUDIODEVICE}, Case{L"mute", FakePlayer, CO_E_SERVER_EXEC_FAILURE},
                          Case{L"play", missing, CO_E_SERVER_EXEC_FAILURE}}) {
        Orders orders(c.does);
        std::unique_ptr<PlayerProcess> player;
        EXPECT_EQ(PlayerProcess::Start(c.executable, L"C:\\WINDOWS\\MEDIA\\Canyon.mid", player), c.expected)
            << fs::path(c.does).string();
        EXPECT_EQ(player, nullptr);
    }
}

TEST(WindowsPlayerProcess, ThePlayerInheritsNoHandleButItsReportPipe)
{
    // A pipe whose write end any started program could inherit: its read end
    // sees the end of the pipe at once only if the player holds no copy.
    SECURITY_ATTRIBUTES inheritable{sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inheritable, 0));
    Orders orders(L"play");
    std::unique_ptr<PlayerProcess> player;
    ASSERT_EQ(PlayerProcess::Start(FakePlayer, L"C:\\WINDOWS\\MEDIA\\Canyon.mid", player), S_OK);
    CloseHandle(writeEnd);
    // Without waiting: a copy held by the player would keep it open.
    EXPECT_FALSE(PeekNamedPipe(readEnd, nullptr, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_BROKEN_PIPE));
    CloseHandle(readEnd);
}

}  // namespace
