#include "LinkObject.h"

HRESULT TLinkObject::Load(Storage& storage, IOleClientSite* /*site*/, std::unique_ptr<IOleObject>& object)
{
    const DirectoryEntry* stream = storage.Find(storage.Root(), u"\x01Ole");
    if (stream == nullptr || stream->objectType != ObjectType::Stream)
        return STG_E_FILENOTFOUND;
    try {
        object = std::make_unique<TLinkObject>(ReadLinkStream(storage.ReadStream(*stream)));
    } catch (const ECompoundFileCorrupted&) {
        return STG_E_DOCFILECORRUPT;
    } catch (const ELinkStreamCorrupted&) {
        return STG_E_DOCFILECORRUPT;
    }
    return S_OK;
}

HRESULT TLinkObject::SetHostNames(const std::string& /*containerApp*/, const std::string& /*containerObj*/)
{
    return S_OK; // a link shows no window of its own to put them in
}

HRESULT TLinkObject::DoVerb(int verb, const void* /*message*/, IOleClientSite* /*activeSite*/, int /*index*/,
                            WindowHandle /*parent*/, const Rect& /*position*/)
{
    // Negative verbs (show, open, hide...) have no meaning for a played file; a
    // positive verb that the link does not know counts as the primary one.
    if (verb < OLEIVERB_PRIMARY)
        return E_NOTIMPL;
    if (!player_) {
        player_ = CreateRegisteredPlayer();
        if (!player_)
            return REGDB_E_CLASSNOTREG;
        // The player lives no longer than the link, and the sink is the
        // container's, which holds the link.
        player_->WhenEnded([this](HRESULT reason) {
            if (sink_ != nullptr)
                sink_->OnClose(reason);
        });
    }
    const HRESULT result = player_->Play(link_.WindowsPath());
    if (Succeeded(result) && verb != OLEIVERB_PRIMARY)
        return OLEOBJ_S_INVALIDVERB;
    return result;
}

HRESULT TLinkObject::Close(std::uint32_t /*saveOption*/)
{
    // A link never changes its own data, so there is nothing to save.
    return player_ ? player_->Stop() : S_OK;
}

HRESULT TLinkObject::SetContainedObject(bool /*contained*/)
{
    return S_OK;
}

HRESULT TLinkObject::Advise(IAdviseSink* sink, std::uint32_t* connection)
{
    if (sink == nullptr || connection == nullptr)
        return E_INVALIDARG;
    sink_ = sink;
    *connection = 1;
    return S_OK;
}

HRESULT TLinkObject::Unadvise(std::uint32_t connection)
{
    if (connection != 1 || sink_ == nullptr)
        return E_INVALIDARG;
    sink_ = nullptr;
    return S_OK;
}
