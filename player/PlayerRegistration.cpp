// Linking this file into a program installs the player for it, the way setting
// up an application registers it for a file type: the program's links find
// RegisteredPlayer as the application registered for media files. It is
// registered while the program's static objects are constructed, before main
// initialises OLE.

#include "RegisteredPlayer.h"

namespace {

const bool registered = [] {
    RegisterLinkPlayer([] { return std::make_unique<RegisteredPlayer>(); });
    return true;
}();

} // namespace
