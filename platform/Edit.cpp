#include "Edit.h"

#include "Control.h"
#include "PropertyValues.h"

#include <QApplication>
#include <QImage>
#include <QValidator>

// The toolkit asks a line edit's validator about every new text before it keeps
// it; an edit the validator calls Invalid is undone on the spot, before anything
// is announced. So a refused edit emits no signal at all: a change handler never
// sees a text that was not kept. The guard refuses only what TEdit::RefusesEdit
// refuses and passes everything else.
class MaxLengthGuard : public QValidator {
public:
    explicit MaxLengthGuard(TEdit* edit) : QValidator(edit), edit_(edit) {}

    State validate(QString& input, int& /*caret*/) const override
    {
        return edit_->RefusesEdit(input) ? Invalid : Acceptable;
    }

private:
    const TEdit* edit_;
};

TEdit::TEdit(QWidget* parent) : QLineEdit(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setValidator(new MaxLengthGuard(this));
    connect(this, &QLineEdit::inputRejected, [] { QApplication::beep(); });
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

// An edit by the user that makes the text longer than MaxLength. Text that the
// program sets is never refused: the toolkit marks the text as modified only for
// the user's edits. textBeforeEdit_ is the text before this edit, since it follows
// textChanged, which comes after the check.
bool TEdit::RefusesEdit(const QString& edited) const
{
    const bool grew = edited.size() > textBeforeEdit_.size();
    return isModified() && maxLength_ > 0 && edited.size() > maxLength_ && grew;
}
