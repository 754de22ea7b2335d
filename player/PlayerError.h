#pragma once
// A failure of the media player, with the result code that the link object that
// started it passes on to the program, and a fixed text for the player's own log.

#include "HResult.h"

#include <stdexcept>

class PlayerError : public std::runtime_error {
public:
    PlayerError(HRESULT code, const char* what) : std::runtime_error(what), code_(code) {}
    HRESULT Code() const { return code_; }

private:
    HRESULT code_;
};
