#include "Button.h"

#include "Application.h"
#include "Control.h"
#include "PropertyValues.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent) : QPushButton(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, [this] {
        if (OnClick)
            Application->HandleEvent([this] { OnClick(this); });
    });
}

void TButton::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Caption")
        SetCaption(ReadString(value));
    else if (!ReadControlProperty(*this, QPalette::Button, name, value))
        ThrowUnknownProperty(name);
}

void TButton::SetEvent(const std::string& name, TNotifyEvent handler)
{
    if (name == "OnClick")
        OnClick = std::move(handler);
    else
        TComponent::SetEvent(name, std::move(handler));
}

std::string TButton::Caption() const
{
    return text().toStdString();
}

void TButton::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
}

void TButton::keyPressEvent(QKeyEvent* event)
{
    // Space is the toolkit's own; Enter presses the focused button as well.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}
