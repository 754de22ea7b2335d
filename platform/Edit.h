#pragma once
// TEdit: a one-line edit box. Stored properties: the shared ones (Control.h),
// Text, ReadOnly, MaxLength; Color paints the field.
//
// Entering the box with Tab selects its whole text, so that typing replaces it; a
// click places the caret. A read-only box cannot be edited by the user, but it
// still takes the focus, and its text can be selected and copied.
//
// A text that the program sets is shown from its first character, with the caret
// before it: a box too narrow for "1,80000000000003E15" shows its first digits,
// and the rest is reached with the arrow keys or End.
//
// MaxLength limits what the user types (0: no limit). Text that the program sets
// is never cut: a box with MaxLength 10 can show an 11-character text, and the user
// may then delete from it but not make it longer. A refused edit changes nothing
// and emits no signal: it beeps.

#include "Component.h"

#include <QLineEdit>

class TEdit : public QLineEdit, public TComponent {
public:
    explicit TEdit(QWidget* parent);

    const char* ClassName() const override { return "TEdit"; }
    QWidget* Widget() override { return this; }
    void ReadProperty(const std::string& name, const FormValue& value) override;

    std::string Text() const;
    void SetText(const std::string& text);

    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength) { maxLength_ = maxLength; }

private:
    void ScrollToCaret();
    friend class MaxLengthGuard;
    bool RefusesEdit(const QString& edited) const;

    int maxLength_ = 0;
    QString textBeforeEdit_;
};
