#pragma once
// The link object: an object stored as a link to a file (class
// {00000300-0000-0000-C000-000000000046}). Loading reads the link stream "\x01Ole"
// of its storage and nothing else; the linked file is not touched until the
// primary verb, which hands the file's Windows path to a player of the application
// registered for media files (LinkPlayer.h). Closing stops that player.

#include "LinkPlayer.h"
#include "LinkStream.h"
#include "OleLoad.h"

#include <memory>
#include <string>

class TLinkObject : public IOleObject {
public:
    explicit TLinkObject(LinkStream link) : link_(std::move(link)) {}

    // The loader for the link class: reads the link stream of storage.
    static HRESULT Load(Storage& storage, IOleClientSite* site, std::unique_ptr<IOleObject>& object);

    const LinkStream& Link() const { return link_; }

    HRESULT SetHostNames(const std::string& containerApp, const std::string& containerObj) override;
    HRESULT DoVerb(int verb, const void* message, IOleClientSite* activeSite, int index, WindowHandle parent,
                   const Rect& position) override;
    HRESULT Close(std::uint32_t saveOption) override;
    HRESULT SetContainedObject(bool contained) override;
    HRESULT Advise(IAdviseSink* sink, std::uint32_t* connection) override;
    HRESULT Unadvise(std::uint32_t connection) override;

private:
    LinkStream link_;
    std::unique_ptr<ILinkPlayer> player_; // made at the first primary verb
    // A link never changes its picture or its data: its advise sink is told
    // only when the playing ends by itself.
    IAdviseSink* sink_ = nullptr;
};
