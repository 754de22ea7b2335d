#include "OleLoad.h"

#include "CoInitialize.h"
#include "LinkObject.h"

#include <map>

namespace {

int initialisations = 0;

// The classes of object that OleLoad knows, by class identifier.
std::map<Guid, ObjectLoader>& Loaders()
{
    static std::map<Guid, ObjectLoader> loaders{{CLSID_StdOleLink, &TLinkObject::Load}};
    return loaders;
}

} // namespace

HRESULT OleInitialize(void* /*reserved*/)
{
    CoInitialize(nullptr);
    return initialisations++ == 0 ? S_OK : S_FALSE;
}

void OleUninitialize()
{
    if (initialisations == 0)
        return;
    --initialisations;
    CoUninitialize();
}

int OleInitializations()
{
    return initialisations;
}

HRESULT StgOpenStorageOnMemory(Bytes bytes, std::unique_ptr<Storage>& storage)
{
    try {
        storage = std::make_unique<Storage>(std::move(bytes));
    } catch (const ECompoundFileFormat&) {
        return STG_E_INVALIDHEADER;
    } catch (const ECompoundFileCorrupted&) {
        return STG_E_DOCFILECORRUPT;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT OleLoad(Storage& storage, IOleClientSite* site, std::unique_ptr<IOleObject>& object)
{
    if (initialisations == 0)
        return CO_E_NOTINITIALIZED;
    const auto loader = Loaders().find(storage.Root().clsid);
    if (loader == Loaders().end() || !loader->second)
        return REGDB_E_CLASSNOTREG;
    return loader->second(storage, site, object);
}

ObjectLoader RegisterObjectClass(const Guid& clsid, ObjectLoader loader)
{
    ObjectLoader previous = std::move(Loaders()[clsid]);
    Loaders()[clsid] = std::move(loader);
    return previous;
}

HRESULT OleSetContainedObject(IOleObject& object, bool contained)
{
    return object.SetContainedObject(contained);
}
