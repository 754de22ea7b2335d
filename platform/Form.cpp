#include "Form.h"

#include "AccessibleNames.h"
#include "Application.h"
#include "Control.h"
#include "FormReader.h"
#include "PropertyValues.h"

TForm::TForm() : QWidget(nullptr)
{
}

void TForm::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Caption") {
        SetCaption(ReadString(value));
    } else if (name == "Width") {
        resize(ReadInteger(value) - 2 * BorderWidth, height());
    } else if (name == "Height") {
        resize(width(), ReadInteger(value) - 2 * BorderWidth - TitleBarHeight);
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
    NameBoxesByTheirLabels(*this);
}
