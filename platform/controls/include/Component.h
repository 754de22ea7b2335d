#pragma once
// TComponent is what the form reader builds: every control, and the form itself.
// Each class knows its own stored properties and events; the reader only walks the
// description and hands each property to the component it belongs to.

#include "FormTree.h"
#include "Object.h"

#include <string>

class QWidget;

// Each control class states the name that descriptions give its class as
// kClassName ("TEdit"), for the form class's fields to name the class before any
// control exists (FormClass.h).
class TComponent : public TObject {
public:
    // The window handle: the toolkit's widget that shows the component on screen.
    // A control is not itself a widget; code that needs the toolkit, such as a
    // test that sends it keys, reaches the widget here.
    virtual QWidget* Handle() = 0;

    // Sets one stored property, such as "Caption" or "Font.Height". Throws
    // EPropertyError when the class has no such property or the value does not fit.
    virtual void ReadProperty(const std::string& name, const FormValue& value) = 0;

    // Binds an event, such as "OnClick", to a handler. Throws EPropertyError when
    // the class has no such event.
    virtual void SetEvent(const std::string& name, TNotifyEvent handler);

    // Called when the form that holds the component starts its destruction,
    // before anything of the form goes: the moment to let go of what must not
    // outlive the form's window, such as an OLE container's object.
    virtual void FormDestroying() {}

    // Whether a description may place other controls on this one: the form and
    // the containers (a panel, a group) may; a label, an edit box or a button may not.
    virtual bool AcceptsControls() const { return false; }
};
