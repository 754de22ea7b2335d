#include "Button.h"

#include "ControlHost.h"
#include "PropertyValues.h"

#include <QKeyEvent>

// The toolkit's push button, which takes Space only; Enter presses it too.
class TButton::Push : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

TButton::TButton(QWidget* parent) : TWidgetControl(new Push(parent))
{
    widget_->setFocusPolicy(Qt::StrongFocus);
    widget_->setAutoDefault(false);
    // An assistive tool's "Press" clicks the button as the user does; while a
    // modal box is open, it does nothing.
    Connect(widget_, &QPushButton::clicked, [this] {
        if (OnClick && !IsBlockedByModalBox(*widget_))
            RunEventHandler([this] { OnClick(this); });
    });
}

void TButton::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Caption")
        SetCaption(ReadString(value));
    else if (!ReadSharedProperty(*widget_, QPalette::Button, name, value))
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
