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

TForm::TForm() : QWidget(nullptr)
{
}

TForm::~TForm()
{
    // First of all, while the window still stands, the controls let go of what
    // depends on it, the last created first.
    for (auto component = components_.rbegin(); component != components_.rend(); ++component)
        (*component)->FormDestroying();
}

void TForm::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Caption") {
        SetCaption(ReadString(value));
    } else if (name == "Width") {
        resize(ClientSize(ReadSize(value), 2 * BorderWidth), height());
    } else if (name == "Height") {
        resize(width(), ClientSize(ReadSize(value), 2 * BorderWidth + TitleBarHeight));
    } else if (name == "OldCreateOrder") {
        ReadBoolean(value); // records how the form was made: only checked
    } else if (name == "PixelsPerInch" || name == "TextHeight") {
        ReadInteger(value); // the layout's own units, which are ours too: only checked
    } else if (!ReadControlProperty(*this, QPalette::Window, name, value)) {
        ThrowUnknownProperty(name);
    }
}

std::string TForm::Caption() const
{
    return windowTitle().toStdString();
}

void TForm::SetCaption(const std::string& caption)
{
    setWindowTitle(QString::fromStdString(caption));
}

void TForm::Close()
{
    close();
}

void TForm::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (Application->MainForm() == this)
        Application->Terminate();
}

void TForm::ReadDescription(const FormClass& formClass)
{
    className_ = formClass.className;
    ReadForm(*this, formClass);
}
