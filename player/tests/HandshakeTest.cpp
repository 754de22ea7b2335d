// The player's report as its starter reads it, over the system's own report
// pipe, and the command line by which the starter hands a Windows player its
// file.

#include "CommandLine.h"
#include "Handshake.h"
#include "ReportPipe.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

using namespace std::chrono_literals;

namespace {

// A report pipe with sent written into it; closed at once unless keptOpen.
struct SentPipe {
    SentPipe(const char* sent, bool keptOpen)
    {
        EXPECT_TRUE(MakeReportPipe(readEnd, writeEnd));
        WriteToPipe(writeEnd, sent, std::strlen(sent));
        if (!keptOpen)
            CloseWriteEnd();
    }
    ~SentPipe()
    {
        CloseWriteEnd();
        ClosePipeEnd(readEnd);
    }
    void CloseWriteEnd()
    {
        if (writeEnd != -1)
            ClosePipeEnd(writeEnd);
        writeEnd = -1;
    }
    PipeEnd readEnd = -1;
    PipeEnd writeEnd = -1;
};

TEST(Handshake, ReadsTheReportOrSaysWhyNot)
{
    struct Case {
        const char* sent;
        bool keptOpen;  // the writer keeps the pipe open after it
        HRESULT expected;
    };
    for (auto [sent, keptOpen, expected] :
         {Case{"00000000\n", false, S_OK}, Case{"80070002\n", false, HResultFromWin32(2)},
          Case{"\n\n\n00000000\n", false, S_OK}, Case{"\n", false, CO_E_SERVER_EXEC_FAILURE},
          Case{"", false, CO_E_SERVER_EXEC_FAILURE}, Case{"8007", false, CO_E_SERVER_EXEC_FAILURE},
          Case{"8007000Z\n", false, CO_E_SERVER_EXEC_FAILURE}, Case{"0000\n0000\n", false, CO_E_SERVER_EXEC_FAILURE},
          Case{"80070002 and more", false, CO_E_SERVER_EXEC_FAILURE}, Case{"", true, RPC_E_TIMEOUT},
          Case{"8007", true, RPC_E_TIMEOUT}, Case{"80040303\n", true, MIDI_E_NOAUDIODEVICE}}) {
        SentPipe pipe(sent, keptOpen);
        EXPECT_EQ(AwaitReport(pipe.readEnd, 100ms), expected) << sent << (keptOpen ? " (kept open)" : "");
    }
    EXPECT_EQ(std::string(FormatReport(MIDI_E_NOAUDIODEVICE).text), "80040303\n");
}

TEST(Handshake, TheStartReportLeavesTheEndReportToBeRead)
{
    struct Case {
        const char* sent;  // all of it, and then the pipe closes
        HRESULT started;
        HRESULT ended;
    };
    for (auto [sent, started, ended] : {Case{"\n00000000\n80040304\n", S_OK, MIDI_E_OUTPUTFAILED},
                                        Case{"00000000\n00000000\n", S_OK, S_OK},
                                        Case{"00000000\n", S_OK, MIDI_E_PLAYERENDED},
                                        Case{"00000000\nnonsense\n", S_OK, CO_E_SERVER_EXEC_FAILURE}}) {
        SentPipe pipe(sent, false);
        EXPECT_EQ(AwaitReport(pipe.readEnd, 100ms), started) << sent;
        EXPECT_EQ(ReadEndReport(pipe.readEnd), ended) << sent;
    }
}

TEST(Handshake, ASenderSendsWhatTheReaderReads)
{
    SentPipe pipe("", true);
    SendProgress(pipe.writeEnd);
    SendReport(pipe.writeEnd, S_OK);
    SendReport(pipe.writeEnd, MIDI_E_OUTPUTSTALLED);
    pipe.CloseWriteEnd();
    EXPECT_EQ(AwaitReport(pipe.readEnd, 100ms), S_OK);
    EXPECT_EQ(ReadEndReport(pipe.readEnd), MIDI_E_OUTPUTSTALLED);
}

TEST(CommandLine, QuotesAnArgumentSoThatItReadsBackAsItIs)
{
    struct Case {
        const wchar_t* argument;
        const wchar_t* quoted;
    };
    for (auto [argument, quoted] : {
             Case{L"", L"\"\""},
             Case{L"Canyon.mid", L"\"Canyon.mid\""},
             Case{L"C:\\My Music\\a b.mid", L"\"C:\\My Music\\a b.mid\""},  // lone backslashes stay
             Case{L"a \"b\".mid", L"\"a \\\"b\\\".mid\""},                  // a quote gets a backslash
             Case{L"a\\\"b", L"\"a\\\\\\\"b\""},                            // backslash, quote: 3 and the quote
             Case{L"C:\\folder\\", L"\"C:\\folder\\\\\""},                  // doubled before the closing quote
             Case{L"C:\\folder\\\\", L"\"C:\\folder\\\\\\\\\""},
             Case{L"tab\there & | %PATH% ^", L"\"tab\there & | %PATH% ^\""},  // no shell reads it
         }) {
        EXPECT_EQ(QuotedArgument(argument), quoted);
    }
}

}  // namespace
