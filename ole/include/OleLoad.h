#pragma once
// Loading a stored object: the OLE calls a container makes, as free functions
// that return result codes.
//
//     OleInitialize(nullptr);                            once, at start-up
//     StgOpenStorageOnMemory(bytes, storage);           a compound file in memory
//     OleLoad(*storage, site, object);                  the object stored in it
//     OleSetContainedObject(*object, true);
//     ...
//     OleUninitialize();                                 at the end
//
// OleLoad looks the root storage's class identifier up in a table of loaders,
// which holds one class: the link, {00000300-0000-0000-C000-000000000046}
// (LinkObject.h). RegisterObjectClass puts another loader in a class's place (a
// test's recording object, for instance). The player that links start is found
// through LinkPlayer.h.

#include "Bytes.h"
#include "CompoundFile.h"
#include "Guid.h"
#include "HResult.h"
#include "OleObject.h"

#include <functional>
#include <memory>

constexpr HRESULT OLEOBJ_S_INVALIDVERB = MakeHResult(0x00040180);

// A compound file opened in memory; it keeps its bytes for as long as it lives.
using Storage = CompoundFileReader;

// S_OK for the first call, S_FALSE for later ones. OLE runs on COM: each call
// initialises COM on the thread as well, and OleUninitialize undoes that.
HRESULT OleInitialize(void* reserved);
void OleUninitialize();

// The count of OleInitialize calls not yet undone.
int OleInitializations();

// Opens bytes as a compound file: S_OK, STG_E_INVALIDHEADER when they are none,
// STG_E_DOCFILECORRUPT when their structures do not hold together.
HRESULT StgOpenStorageOnMemory(Bytes bytes, std::unique_ptr<Storage>& storage);

// Loads the object stored in storage, of the class its root names. A loader
// reads what it needs at once and keeps nothing of storage but a reference.
using ObjectLoader = std::function<HRESULT(Storage& storage, IOleClientSite* site, std::unique_ptr<IOleObject>& object)>;
HRESULT OleLoad(Storage& storage, IOleClientSite* site, std::unique_ptr<IOleObject>& object);

// Makes loader the one for clsid and returns the one it replaces (empty if none).
ObjectLoader RegisterObjectClass(const Guid& clsid, ObjectLoader loader);

HRESULT OleSetContainedObject(IOleObject& object, bool contained);
