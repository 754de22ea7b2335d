#include "Label.h"

#include "AccessibleNames.h"
#include "PropertyValues.h"

TLabel::TLabel(QWidget* parent) : TWidgetControl(new QLabel(parent))
{
    widget_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    widget_->setTextFormat(Qt::PlainText);
}

void TLabel::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Caption")
        SetCaption(ReadString(value));
    else if (name == "WordWrap")
        widget_->setWordWrap(ReadBoolean(value));
    else if (!ReadSharedProperty(*widget_, QPalette::Window, name, value))
        ThrowUnknownProperty(name);
}

std::string TLabel::Caption() const
{
    return widget_->text().toStdString();
}

void TLabel::SetCaption(const std::string& caption)
{
    widget_->setText(QString::fromStdString(caption));
    NameComboBoxField(*widget_);
}
