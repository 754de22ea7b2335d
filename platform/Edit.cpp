#include "Edit.h"

#include "Control.h"
#include "PropertyValues.h"

#include <QApplication>

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The toolkit emits textEdited (user edits only) before textChanged, so
    // textBeforeEdit_ still holds the text before the edit when the limit is checked.
    // It is taken from text(), not from the signal: after a refused edit the toolkit
    // still announces the refused text.
    connect(this, &QLineEdit::textEdited, [this](const QString& edited) { RefuseTextBeyondLimit(edited); });
    connect(this, &QLineEdit::textChanged, [this] { textBeforeEdit_ = text(); });
}

void TEdit::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Text") {
        SetText(ReadString(value));
    } else if (name == "ReadOnly") {
        setReadOnly(ReadBoolean(value));
    } else if (name == "MaxLength") {
        SetMaxLength(ReadNonNegativeInteger(value));
    } else if (!ReadControlProperty(*this, QPalette::Base, name, value)) {
        ThrowUnknownProperty(name);
    }
}

std::string TEdit::Text() const
{
    return text().toStdString();
}

void TEdit::SetText(const std::string& newText)
{
    setText(QString::fromStdString(newText));
}

void TEdit::RefuseTextBeyondLimit(const QString& edited)
{
    const bool grew = edited.size() > textBeforeEdit_.size();
    if (maxLength_ == 0 || edited.size() <= maxLength_ || !grew)
        return;
    const int caret = cursorPosition() - static_cast<int>(edited.size() - textBeforeEdit_.size());
    setText(textBeforeEdit_);
    setCursorPosition(caret);
    QApplication::beep();
}
