#pragma once
// The errors of the OLE container control.
//
// EOleError has a fixed message:
//     "Operation not allowed on an empty OLE container"   the container holds no object
//     "Invalid stream format"                             its Data is no container data
// EOleSysError carries the failure code of an OLE call; its message is the system's
// text for the code, or "OLE error 80040154"-style text when the system has none.

#include "Exceptions.h"
#include "HResult.h"

class EOleError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EOleError"; }
};

class EOleSysError : public EOleError {
public:
    explicit EOleSysError(HRESULT code);
    const char* ClassName() const override { return "EOleSysError"; }
    HRESULT ErrorCode() const { return code_; }

private:
    HRESULT code_;
};

// The message of a code: the system's text cut to 255 characters, without the
// spaces, control characters and full stops at its end ("Class not registered\r\n"
// gives "Class not registered"), or "OLE error 8007000E" when there is no text.
std::string OleSysErrorMessage(HRESULT code);

// The same from a given system text: what OleSysErrorMessage does with the text
// the system holds for code.
std::string OleSysErrorMessage(HRESULT code, std::string systemText);

// Raises a failure code as EOleSysError; lets success codes pass.
void OleCheck(HRESULT code);
