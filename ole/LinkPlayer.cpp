#include "LinkPlayer.h"

namespace {

LinkPlayerFactory registered;

} // namespace

LinkPlayerFactory RegisterLinkPlayer(LinkPlayerFactory factory)
{
    LinkPlayerFactory previous = std::move(registered);
    registered = std::move(factory);
    return previous;
}

std::unique_ptr<ILinkPlayer> CreateRegisteredPlayer()
{
    return registered ? registered() : nullptr;
}
