#include "LinkPlayer.h"

namespace {

// Reached through a function, so that a registration made while the program's
// static objects are constructed finds it ready.
LinkPlayerFactory& Registered()
{
    static LinkPlayerFactory factory;
    return factory;
}

} // namespace

LinkPlayerFactory RegisterLinkPlayer(LinkPlayerFactory factory)
{
    LinkPlayerFactory previous = std::move(Registered());
    Registered() = std::move(factory);
    return previous;
}

std::unique_ptr<ILinkPlayer> CreateRegisteredPlayer()
{
    return Registered() ? Registered()() : nullptr;
}
