#include "Label.h"

#include "Control.h"
#include "PropertyValues.h"
#include "ScreenReader.h"

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextFormat(Qt::PlainText);
}

void TLabel::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Caption")
        SetCaption(ReadString(value));
    else if (name == "WordWrap")
        setWordWrap(ReadBoolean(value));
    else if (!ReadControlProperty(*this, QPalette::Window, name, value))
        ThrowUnknownProperty(name);
}

std::string TLabel::Caption() const
{
    return text().toStdString();
}

void TLabel::SetCaption(const std::string& caption)
{
    setText(QString::fromStdString(caption));
    NameComboBoxField(*this);
}
