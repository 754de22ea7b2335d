#include "Edit.h"

#include "Control.h"
#include "PropertyValues.h"

#include <QApplication>
#include <QImage>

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
    // The toolkit leaves the caret after the last character and scrolls a long
    // text to its end; the box shows a text from its first character instead.
    setCursorPosition(0);
    ScrollToCaret();
}

void TEdit::ScrollToCaret()
{
    // The toolkit works out which part of the text to show while it paints, starting
    // from the part it showed last. When that lay beyond the end of the new text, the
    // first paint shows the end and only the second one the caret; two paints into a
    // scratch image bring the view to the caret before anything reaches the screen.
    if (size().isEmpty())
        return;
    QImage scratch(size(), QImage::Format_ARGB32_Premultiplied);
    render(&scratch);
    render(&scratch);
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
