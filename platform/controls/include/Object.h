#pragma once
// TObject is the common base of everything that can send an event: an event
// handler receives the control that caused the event as a TObject.

#include <functional>

class TObject {
public:
    virtual ~TObject() = default;
};

// The handler type of a plain event such as a button's OnClick.
using TNotifyEvent = std::function<void(TObject* Sender)>;
