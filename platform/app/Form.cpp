#include "Form.h"

#include "Application.h"
#include "Control.h"
#include "FormReader.h"
#include "PropertyValues.h"

#include <algorithm>

namespace {

// The client size within an outer size: what the frame leaves, and nothing when
// the frame takes it all (an outer width of 5 leaves no client width).
int ClientSize(int outerSize, int frameSize)
{
    return std::max(0, outerSize - frameSize);
}

} // namespace

// Watches the form's window, whose child it is: closing the main form's window
// ends the program. The window is the toolkit's plain widget; a watcher, not a
// class of window, is what marks it as a form's.
class TForm::Watcher : public QObject {
public:
    Watcher(TForm& form, QWidget* window) : QObject(window), form_(form)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Close && Application->MainForm() == &form_)
            Application->Terminate();
        return false; // the window closes as any widget does
    }

private:
    TForm& form_;
};

TForm::TForm() : window_(std::make_unique<QWidget>())
{
    new Watcher(*this, window_.get());
}

TForm::~TForm()
{
    // First of all, while the window still stands, the controls let go of what
    // depends on it, the last created first. The window then goes, and its
    // controls with it.
    for (auto component = components_.rbegin(); component != components_.rend(); ++component)
        (*component)->FormDestroying();
}

bool IsFormWindow(const QObject* object)
{
    if (object == nullptr)
        return false;
    for (const QObject* child : object->children())
        if (dynamic_cast<const TForm::Watcher*>(child) != nullptr)
            return true;
    return false;
}

void TForm::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Caption") {
        SetCaption(ReadString(value));
    } else if (name == "Width") {
        window_->resize(ClientSize(ReadSize(value), 2 * BorderWidth), window_->height());
    } else if (name == "Height") {
        window_->resize(window_->width(), ClientSize(ReadSize(value), 2 * BorderWidth + TitleBarHeight));
    } else if (name == "OldCreateOrder") {
        ReadBoolean(value); // records how the form was made: only checked
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        ReadInteger(value); // the layout's own units, which are ours too: only checked
    } else if (!ReadControlProperty(*window_, QPalette::Window, name, value)) {
        ThrowUnknownProperty(name);
    }
}

std::string TForm::Caption() const
{
    return window_->windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption)
{
    window_->setWindowTitle(QString::fromStdString(caption));
}

void TForm::Show()
{
    window_->show();
}

void TForm::Close()
{
    window_->close();
}

void TForm::ReadDescription(const FormClass& formClass)
{
    className_ = formClass.className;
    ReadForm(*this, formClass);
}
