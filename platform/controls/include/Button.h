#pragma once
// TButton: a push button. Stored properties: the shared ones (Control.h), Caption;
// event: OnClick.
//
// A click, or Space or Enter while the button has the keyboard focus, calls
// OnClick. No button is a default or cancel button: Enter and Escape typed in an
// edit box press nothing.

#include "Control.h"

#include <QPushButton>

class TButton : public TWidgetControl<QPushButton> {
public:
    explicit TButton(QWidget* parent);

    static constexpr const char* kClassName = "TButton";
    void ReadProperty(const std::string& name, const FormValue& value) override;
    void SetEvent(const std::string& name, TNotifyEvent handler) override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);

    TNotifyEvent OnClick;

private:
    class Push;
};
