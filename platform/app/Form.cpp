#include "Form.h"

#include "Application.h"
#include "Control.h"
#include "FormReader.h"
#include "PropertyValues.h"

#include <QCloseEvent>

#include <algorithm>

namespace {

// The client size within an outer size: what the frame leaves, and nothing when
// the frame takes it all (an outer width of 5 leaves no client width).
int ClientSize(int outerSize, int frameSize)
{
    return std::max(0, outerSize - frameSize);
}

} // namespace

// The form's window, the toolkit's plain widget, whose close ends the program
// when it is the main form's.
class TForm::Window : public QWidget {
public:
    explicit Window(const TForm& form) : form_(form) {}

protected:
    void closeEvent(QCloseEvent* event) override
    {
        if (Application->MainForm() == &form_)
            Application->Terminate();
        QWidget::closeEvent(event); // the window closes as any widget does
    }

private:
    const TForm& form_;
};

TForm::TForm() : window_(std::make_unique<Window>(*this))
{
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
    return dynamic_cast<const TForm::Window*>(object) != nullptr;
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
    } else if (!ReadSharedProperty(*window_, QPalette::Window, name, value)) {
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
    ReadForm(*this, formClass);
}
