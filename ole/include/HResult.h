#pragma once
// Result codes of the OLE layer, in the system's form: a 32-bit value whose top
// bit says failure. The OLE calls of this layer return them instead of throwing,
// as the system's calls do; the container control turns a failure into an
// EOleSysError for the user.
//
//     S_OK                    0x00000000  success
//     E_FAIL                  0x80004005  "Unspecified error"
//     HResultFromWin32(2)     0x80070002  "The system cannot find the file specified"

#include <cstdint>
#include <string>
#include <type_traits>

// A 32-bit signed number. On Windows, where long has 32 bits, it is long, the
// type that the Windows headers (and the toolkit's) declare HRESULT as, so that
// both declarations name the same type.
using HRESULT = std::conditional_t<sizeof(long) == 4, long, std::int32_t>;
static_assert(sizeof(HRESULT) == 4);

constexpr HRESULT MakeHResult(std::uint32_t bits) { return static_cast<HRESULT>(bits); }

constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = MakeHResult(0x80004005);
constexpr HRESULT E_OUTOFMEMORY = MakeHResult(0x8007000E);
constexpr HRESULT E_INVALIDARG = MakeHResult(0x80070057);
constexpr HRESULT REGDB_E_CLASSNOTREG = MakeHResult(0x80040154);
constexpr HRESULT E_NOTIMPL = MakeHResult(0x80004001);
constexpr HRESULT STG_E_FILENOTFOUND = MakeHResult(0x80030002);
constexpr HRESULT STG_E_INVALIDHEADER = MakeHResult(0x800300FB);
constexpr HRESULT STG_E_DOCFILECORRUPT = MakeHResult(0x80030109);
constexpr HRESULT CO_E_NOTINITIALIZED = MakeHResult(0x800401F0);

constexpr bool Succeeded(HRESULT code) { return code >= 0; }
constexpr bool Failed(HRESULT code) { return code < 0; }

// A system error number in the result-code form: facility 7 (Win32) with the
// failure bit, 2 (file not found) gives 0x80070002.
constexpr HRESULT HResultFromWin32(std::uint32_t error)
{
    return error == 0 ? S_OK : MakeHResult((error & 0xFFFF) | 0x80070000);
}

// Codes of the media player that links start, in the interface facility (4):
// what went wrong between finding the file and hearing it.
constexpr HRESULT MIDI_E_INVALIDFILE = MakeHResult(0x80040301);
constexpr HRESULT MIDI_E_NOSOUNDFONT = MakeHResult(0x80040302);
constexpr HRESULT MIDI_E_NOAUDIODEVICE = MakeHResult(0x80040303);
// ... and what ends a piece that played: the sound output went away (the sound
// server died), took no sound for seconds (the server stopped answering), or
// the player ended without a word (it was killed).
constexpr HRESULT MIDI_E_OUTPUTFAILED = MakeHResult(0x80040304);
constexpr HRESULT MIDI_E_OUTPUTSTALLED = MakeHResult(0x80040305);
constexpr HRESULT MIDI_E_PLAYERENDED = MakeHResult(0x80040306);
// The player could not be found, did not start, or did not answer in time.
constexpr HRESULT CO_E_APPNOTFOUND = MakeHResult(0x800401F5);
constexpr HRESULT CO_E_SERVER_EXEC_FAILURE = MakeHResult(0x80080005);
constexpr HRESULT RPC_E_TIMEOUT = MakeHResult(0x8001011F);

// The system's text for a code, as its message table holds it, or "" when it has
// none. The table holds the codes that this layer and its player produce.
std::string SystemMessageText(HRESULT code);
