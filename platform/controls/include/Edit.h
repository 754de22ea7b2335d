#pragma once
// TEdit: a one-line edit box. Stored properties: the shared ones (Control.h),
// Text, ReadOnly, MaxLength; Color paints the field.
//
// Entering the box with Tab selects its whole text, so that typing replaces it; a
// click places the caret. A read-only box cannot be edited by the user, but it
// still takes the focus, and its text can be selected and copied. The context
// menu opens on a right click, and from the keyboard on the Menu key and on
// Shift+F10, at the caret.
//
// A text that the program sets is shown from its first character, with the caret
// before it: a box too narrow for "1,80000000000003E15" shows its first digits,
// and the rest is reached with the arrow keys or End.
//
// MaxLength limits what the user puts into the box (0: no limit): an edit that
// would leave a longer text, typed over a selection or not, is refused whole. Text
// that the program sets is never cut: a box with MaxLength 10 can show an
// 11-character text, and the user may then delete from it, but neither make it
// longer nor type over a part of it. A refused edit changes nothing and announces
// no change: it beeps.
//
// MaxLength counts characters as the user sees them: an emoji stored as two UTF-16
// units is one, and so is "é" written as "e" with a combining accent. Neither
// typing nor a paste ever leaves a part of such a character in the box. A letter
// with more than 30 combining marks, more than Unicode's stream-safe text puts
// together, counts as one character for every 31 code points.
//
// Whatever MaxLength says, a box holds at most 32767 UTF-16 units, as the
// system's box does: the user's edits stop there, in whole characters, and a
// longer text that the program sets is cut there.
//
// A paste is a user's edit too, with two differences. It keeps only the first
// line of the pasted text, up to its first CR or LF, since a one-line box would
// hide the line break. And it keeps as many characters as MaxLength leaves room
// for ("12345678901" pasted into an empty box gives "1234567890"); when none fit,
// the box stays as it was. A paste that leaves out anything but a line end
// ("12\n34" gives "12"; "10\r\n" leaves out its line end only) beeps, once.
// Text dropped on the box with the mouse is pasted where it is dropped, and the
// edits of assistive tools (dictation, a screen reader's "insert" or "set text")
// are pastes too: nothing goes into a box that the user cannot edit (read-only,
// disabled, hidden, or under a modal box such as the error box), and the rest
// follows the same rules. Each paste, drop
// and assistive edit is one undo step of its own, as the toolkit's own paste is.

#include "Control.h"

#include <QClipboard>
#include <QLineEdit>

class QAccessibleInterface;

class TEdit : public TWidgetControl<QLineEdit> {
public:
    explicit TEdit(QWidget* parent);

    static constexpr const char* kClassName = "TEdit";
    void ReadProperty(const std::string& name, const FormValue& value) override;

    std::string Text() const;
    void SetText(const std::string& text);

    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int maxLength) { maxLength_ = maxLength; }

private:
    class Box;
    class MaxLengthGuard;
    class Accessible;

    static QAccessibleInterface* DescribeBox(const QString& className, QObject* object);
    void ScrollToCaret();
    void Paste(QClipboard::Mode mode);
    void PasteOver(qsizetype from, qsizetype to, const QString& text);
    void CloseUndoStep();
    bool RefusesEdit(const QString& edited) const;

    int maxLength_ = 0;
    QString textBeforeEdit_;
};
