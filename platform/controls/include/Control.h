#pragma once
// The stored properties that every control shares, and the form too, TabOrder aside:
//
//     Left, Top, Width, Height   position in the parent's client area, and size
//     Visible                    shown or hidden
//     Color                      the background (colourRole: which part it paints)
//     Font.Name, Font.Height, Font.Style, Font.Charset, Font.Color, ParentFont
//     TabOrder                   a control's place in its parent's tab order (read by
//                                the form reader, SetTabOrder)
//
// Positions and sizes are pixels at 96 pixels per inch; on a screen with a higher
// scale factor the toolkit scales the whole form.

#include "Component.h"
#include "FormTree.h"

#include <QObject>
#include <QPalette>

#include <optional>
#include <string>
#include <utility>

class QWidget;

// TControl: what every control on a form is, apart from its own properties. A
// control is not a widget itself: it holds one, made as a child of the parent the
// control is given, which shows it on screen. Handle() gives that widget to the
// rare code that needs the toolkit; each control class narrows it to the widget
// it uses (TEdit's is a QLineEdit).
//
// A control adapts its widget, where the toolkit's behaviour is not the one
// wanted, through a small private subclass of the widget's class (TButton's
// Push, TEdit's Box).
//
// A control and its widget live and die together. The parent owns the widget,
// as the toolkit's parents do, and the widget takes its control with it, so that
// a form's controls go with the form's window; deleting a control deletes its
// widget. A control made without a parent owns a top-level widget.
class TControl : public TComponent {
public:
    ~TControl() override;
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    QWidget* Handle() override;

    // The one stored colour that the control draws over its parent's surface, if
    // it draws one: a strip's colour, a line drawing's ink. The surface is then
    // made to stand out from it (ReadableColours.h).
    virtual std::optional<QColor> DrawnColour() const { return std::nullopt; }

    // The place in its parent's tab order that the description stored, if any.
    std::optional<int> TabOrder() const { return tabOrder_; }
    void SetTabOrder(int place) { tabOrder_ = place; }

protected:
    // Ties widget, just made, to the control, which owns it from now on.
    explicit TControl(QWidget* widget);

    // Connects a signal of the widget, or of a part of it, to code of the
    // control. The connection ends with the control, before its widget goes.
    template <typename Sender, typename Signal, typename Slot>
    void Connect(Sender* sender, Signal signal, Slot slot)
    {
        QObject::connect(sender, signal, Receiver(), std::move(slot));
    }

private:
    class Tie;
    QObject* Receiver() const;
    friend TControl* FindControl(const QWidget* handle);

    Tie* tie_; // a child of the widget; nullptr once the widget is being destroyed
    std::optional<int> tabOrder_;
};

// A control shown by a widget of class Widget, which Handle() gives as such.
template <typename Widget>
class TWidgetControl : public TControl {
public:
    Widget* Handle() override { return widget_; }

protected:
    explicit TWidgetControl(Widget* widget) : TControl(widget), widget_(widget) {}

    Widget* const widget_;
};

// The control whose widget handle is, or nullptr when it is no control's.
TControl* FindControl(const QWidget* handle);

// Applies to widget one of the properties that every control and the form share,
// TabOrder aside (colourRole: which part Color paints); returns false when name is
// none of them. A control's ReadProperty ends with it:
//
//     else if (!ReadSharedProperty(*widget_, QPalette::Button, name, value))
//         ThrowUnknownProperty(name);
bool ReadSharedProperty(QWidget& widget, QPalette::ColorRole colourRole, const std::string& name,
                        const FormValue& value);

// Whether a modal box is open over widget's window, such as the error box: then
// no window of the program takes input, from the user (the toolkit keeps it
// away) nor from an assistive tool's action or edit, which the controls refuse.
bool IsBlockedByModalBox(const QWidget& widget);
