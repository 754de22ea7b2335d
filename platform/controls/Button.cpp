#include "Button.h"

#include "ControlHost.h"
#include "PropertyValues.h"

#include <QKeyEvent>

TButton::TButton(QWidget* parent) : TWidgetControl(new QPushButton(parent))
{
    widget_->setFocusPolicy(Qt::StrongFocus);
    widget_->setAutoDefault(false);
    WatchWidgetEvents();
    Connect(widget_, &QPushButton::clicked, [this] {
        if (OnClick)
            RunEventHandler([this] { OnClick(this); });
    });
}

// The toolkit's push button takes Space only; Enter presses it too.
bool TButton::WidgetEvent(QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent&>(event).key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    widget_->click();
    return true;
}

void TButton::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Caption")
        SetCaption(ReadString(value));
    else if (!ReadSharedProperty(QPalette::Button, name, value))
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
    return widget_->text().toStdString();
}

void TButton::SetCaption(const std::string& caption)
{
    widget_->setText(QString::fromStdString(caption));
}
