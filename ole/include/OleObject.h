#pragma once
// The calls a container makes on the object it holds, after the system's
// IOleObject interface: each returns a result code (HResult.h) instead of
// throwing. The link object (LinkObject.h) is one such object; a test can put a
// recording one in its place (OleLoad.h, RegisterObjectClass).

#include "HResult.h"

#include <cstdint>
#include <string>

// DoVerb's verb numbers: the primary verb (for a link to a media file, play it).
constexpr int OLEIVERB_PRIMARY = 0;

// Close's save options: save the object into its storage first if it changed,
// or close without saving.
constexpr std::uint32_t OLECLOSE_SAVEIFDIRTY = 0;
constexpr std::uint32_t OLECLOSE_NOSAVE = 1;

// A native window, as the windowing system numbers it.
using WindowHandle = std::uintptr_t;

// A rectangle in a window's client coordinates: 288, 16, 425, 81 is 137 pixels
// wide and 65 high, its top left corner at (288, 16).
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// The container's side: where the object lives. The objects here ask nothing of
// it; it is passed along so that an object knows its site.
class IOleClientSite {
public:
    virtual ~IOleClientSite() = default;
};

// Told when the object's picture or data changes, so that the container can
// repaint, and when the object's server ends by itself.
class IAdviseSink {
public:
    virtual ~IAdviseSink() = default;
    virtual void OnViewChange() = 0;
    virtual void OnDataChange() = 0;
    // Called on the main thread, from its message loop, when the running object
    // has closed without being asked: reason is S_OK when its server finished its
    // work (a piece played to its end), or the failure code that ended it.
    virtual void OnClose(HRESULT reason) = 0;
};

class IOleObject {
public:
    virtual ~IOleObject() = default;

    // The names under which the container shows the object: the container
    // application's title and the container's own name.
    virtual HRESULT SetHostNames(const std::string& containerApp, const std::string& containerObj) = 0;

    // Carries out a verb. message is the window message that caused it (none
    // here: nullptr), activeSite the container's site, index 0, parent the window
    // that holds the container and position the container's place in it.
    virtual HRESULT DoVerb(int verb, const void* message, IOleClientSite* activeSite, int index,
                           WindowHandle parent, const Rect& position) = 0;

    // Ends the object's running state, saving first when saveOption asks for it.
    virtual HRESULT Close(std::uint32_t saveOption) = 0;

    // Marks the object as held by a container (the system's OleSetContainedObject
    // comes down to this).
    virtual HRESULT SetContainedObject(bool contained) = 0;

    // Subscribes sink to changes of the picture and the data; connection receives
    // the number by which Unadvise ends the subscription.
    virtual HRESULT Advise(IAdviseSink* sink, std::uint32_t* connection) = 0;
    virtual HRESULT Unadvise(std::uint32_t connection) = 0;
};
