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
        {HResultFromWin32(5), "Access is denied.\r\n"},
        {HResultFromWin32(30), "The system cannot read from the specified device.\r\n"},
        {HResultFromWin32(123), "The filename, directory name, or volume label syntax is incorrect.\r\n"},
        {MIDI_E_INVALIDFILE, "The file is not a valid MIDI file.\r\n"},
        {MIDI_E_NOSOUNDFONT, "No sound font could be loaded for the MIDI synthesizer.\r\n"},
        {MIDI_E_NOAUDIODEVICE, "No sound device could be opened to play the MIDI file.\r\n"},
        {MIDI_E_OUTPUTFAILED, "The sound device failed while the MIDI file played.\r\n"},
        {MIDI_E_OUTPUTSTALLED, "The sound device stopped taking sound while the MIDI file played.\r\n"},
        {MIDI_E_PLAYERENDED, "The MIDI player ended before the end of the piece.\r\n"},
        {CO_E_APPNOTFOUND, "Application not found\r\n"},
        {CO_E_SERVER_EXEC_FAILURE, "Server execution failed\r\n"},
        {RPC_E_TIMEOUT, "This operation returned because the timeout period expired.\r\n"},
        {E_NOTIMPL, "Not implemented\r\n"},
        {STG_E_FILENOTFOUND, "%1 could not be found.\r\n"},
        {STG_E_INVALIDHEADER, "The file %1 is not a valid compound file.\r\n"},
        {STG_E_DOCFILECORRUPT, "The compound file %1 is corrupt.\r\n"},
        {CO_E_NOTINITIALIZED, "CoInitialize has not been called.\r\n"},
    };
    const auto text = texts.find(code);
    return text == texts.end() ? std::string() : text->second;
}
