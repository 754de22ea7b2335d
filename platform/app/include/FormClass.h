#pragma once
// What a form class publishes to the form reader: the name of its form
// description, its fields (one per control, by the control's name) and its event
// handlers (by method name). The reader looks every name of the description up in
// these tables, so a misspelt name fails start-up with a clear error instead of
// leaving a field empty or an event unbound.
//
// The fields are also the form's table of control classes: the reader creates an
// object of class TEdit only when some field is a TEdit*. So a program links the
// code of the controls its form class declares, and no other.
//
//     FormClass{"TForm1", ":/Form1.form",
//               {Field("CmdEnd", &TForm1::CmdEnd)},
//               {Method("CmdEndClick", &TForm1::CmdEndClick)}}

#include "Object.h"

#include <functional>
#include <string>
#include <vector>

class QWidget;
class TComponent;
class TForm;

// A control class as descriptions name it, and how a control of it is made.
struct ControlClass {
    std::string name; // such as "TEdit"
    TComponent* (*create)(QWidget* parent);
};

template <typename Control>
ControlClass ClassOf()
{
    return {Control::kClassName, [](QWidget* parent) -> TComponent* { return new Control(parent); }};
}

struct PublishedField {
    std::string name;
    ControlClass controlClass; // the class of the field's control
    // Stores the control in the field; false when it is of another class.
    std::function<bool(TForm& form, TComponent* control)> assign;
};

struct PublishedMethod {
    std::string name;
    std::function<void(TForm& form, TObject* sender)> call;
};

struct FormClass {
    std::string className;   // such as "TForm1"
    std::string description; // the resource holding the form description
    std::vector<PublishedField> fields;
    std::vector<PublishedMethod> methods;
};

template <typename Form, typename Control>
PublishedField Field(std::string name, Control* Form::*field)
{
    return {std::move(name), ClassOf<Control>(), [field](TForm& form, TComponent* control) {
                auto* typed = dynamic_cast<Control*>(control);
                static_cast<Form&>(form).*field = typed;
                return typed != nullptr;
            }};
}

template <typename Form>
PublishedMethod Method(std::string name, void (Form::*method)(TObject*))
{
    return {std::move(name), [method](TForm& form, TObject* sender) { (static_cast<Form&>(form).*method)(sender); }};
}
