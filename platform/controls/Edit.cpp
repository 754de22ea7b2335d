#include "Edit.h"

#include "PropertyValues.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFontMetrics>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextBoundaryFinder>
#include <QValidator>

#include <algorithm>
#include <limits>

namespace {

// The text up to its first line break, CR or LF: "10\r\n" gives "10".
QString FirstLine(const QString& text)
{
    const auto lineBreak = std::find_if(text.begin(), text.end(), [](QChar c) { return c == '\r' || c == '\n'; });
    return text.left(lineBreak - text.begin());
}

// Whether after is before with one run of characters taken out, as Backspace,
// Delete or cutting a selection leave it.
bool IsDeletion(const QString& before, const QString& after)
{
    if (after.size() >= before.size())
        return false;
    qsizetype same = 0;
    while (same < after.size() && after[same] == before[same])
        ++same;
    return before.endsWith(QStringView(after).mid(same));
}

// The characters of text as the user sees them, the toolkit's grapheme clusters:
// "1😀" is two characters in three UTF-16 units, and so is "é1" with the accent
// written apart ("e\u0301" "1"); the flag "🇬🇷" is one, of two code points.
qsizetype CharacterCount(const QString& text)
{
    QTextBoundaryFinder ends(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (ends.toNextBoundary() > 0)
        ++count;
    return count;
}

// The place in text where the character that holds place starts: place itself
// when it lies between two characters.
qsizetype CharacterStart(const QString& text, qsizetype place)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    boundaries.setPosition(place);
    return boundaries.isAtBoundary() ? place : boundaries.toPreviousBoundary();
}

// The place in text where the character that holds place ends: place itself
// when it lies between two characters.
qsizetype CharacterEnd(const QString& text, qsizetype place)
{
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    boundaries.setPosition(place);
    return boundaries.isAtBoundary() ? place : boundaries.toNextBoundary();
}

// The longest beginning of pasted, made of whole characters, that leaves at most
// limit characters when put between before and after.
QString FittingBeginning(const QString& pasted, const QString& before, const QString& after, int limit)
{
    QTextBoundaryFinder ends(QTextBoundaryFinder::Grapheme, pasted);
    qsizetype fitting = 0;
    for (qsizetype end = ends.toNextBoundary(); end > 0; end = ends.toNextBoundary()) {
        if (CharacterCount(before + pasted.left(end) + after) > limit)
            break;
        fitting = end;
    }
    return pasted.left(fitting);
}

} // namespace

// The toolkit asks a line edit's validator about every new text before it keeps
// it; an edit the validator calls Invalid is undone on the spot, before anything
// is announced. So a refused edit emits no signal at all: a change handler never
// sees a text that was not kept. The guard refuses only what TEdit::RefusesEdit
// refuses and passes everything else.
class TEdit::MaxLengthGuard : public QValidator {
public:
    MaxLengthGuard(const TEdit& edit, QObject* parent) : QValidator(parent), edit_(edit) {}

    State validate(QString& input, int& /*caret*/) const override
    {
        return edit_.RefusesEdit(input) ? Invalid : Acceptable;
    }

private:
    const TEdit& edit_;
};

// The toolkit's line edit, whose every way of pasting goes through TEdit::Paste
// and whose drops go through TEdit::PasteOver.
class TEdit::Box : public QLineEdit {
public:
    Box(TEdit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {}

    TEdit& Edit() const { return edit_; }
    QRect CaretRect() const { return cursorRect(); }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Paste) && !isReadOnly()) {
            // Ctrl+Shift+Insert pastes the desktop's selection, where there is one.
            const bool selection = event->key() == Qt::Key_Insert &&
                                   event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                                   QGuiApplication::clipboard()->supportsSelection();
            edit_.Paste(selection ? QClipboard::Selection : QClipboard::Clipboard);
            return;
        }
        // The keyboard's two ways to the context menu, which opens at the caret.
        // (On X the toolkit itself opens it on the Menu key, and the key then goes
        // to the open menu, not here.)
        if ((event->key() == Qt::Key_Menu && event->modifiers() == Qt::NoModifier) ||
            (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
            const QPoint caret = cursorRect().center();
            QContextMenuEvent request(QContextMenuEvent::Keyboard, caret, mapToGlobal(caret));
            contextMenuEvent(&request);
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::MiddleButton && !isReadOnly() &&
            QGuiApplication::clipboard()->supportsSelection()) {
            deselect();
            edit_.Paste(QClipboard::Selection);
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    // The toolkit's own drop inserts the dropped text whole, line breaks and all,
    // or refuses it whole when it is too long: a drop is pasted where it falls.
    void dropEvent(QDropEvent* event) override
    {
        if (isReadOnly() || !event->mimeData()->hasText()) {
            QLineEdit::dropEvent(event); // which refuses it
            return;
        }
        event->acceptProposedAction();
        const int place = cursorPositionAt(event->position().toPoint());
        edit_.PasteOver(place, place, event->mimeData()->text());
    }

    // The toolkit's context menu, whose "Paste" pastes as the keys do. Its paste
    // item is known by its text up to the tab before the shortcut, translated here
    // as the toolkit translates it.
    void contextMenuEvent(QContextMenuEvent* event) override
    {
        QMenu* menu = createStandardContextMenu();
        for (QAction* item : menu->actions()) {
            if (item->text().section('\t', 0, 0) == QLineEdit::tr("&Paste")) {
                disconnect(item, &QAction::triggered, nullptr, nullptr);
                connect(item, &QAction::triggered, this, [this] { edit_.Paste(QClipboard::Clipboard); });
            }
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

private:
    TEdit& edit_;
};

// What assistive tools are told of a box, and what they may do with it. It reads
// as the toolkit's own description of a line edit; but the toolkit's would set
// any text, into a read-only box too, while here every edit is a paste
// (TEdit::PasteOver), and a read-only box says that it is not editable.
class TEdit::Accessible : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface {
public:
    explicit Accessible(Box* box) : QAccessibleWidget(box, QAccessible::EditableText)
    {
        addControllingSignal(QStringLiteral("textChanged(QString)"));
        addControllingSignal(QStringLiteral("returnPressed()"));
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Value ? Shown() : QAccessibleWidget::text(kind);
    }
    void setText(QAccessible::Text kind, const QString& text) override
    {
        if (kind == QAccessible::Value)
            Edit().PasteOver(0, Shown().size(), text);
        else
            QAccessibleWidget::setText(kind, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Line()->isReadOnly();
        state.readOnly = Line()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    // The text interface.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0)
            return;
        *startOffset = Line()->selectionStart();
        *endOffset = *startOffset + static_cast<int>(Line()->selectedText().size());
    }
    int selectionCount() const override { return Line()->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            Line()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        if (selectionIndex == 0)
            Line()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return Line()->cursorPosition(); }
    void setCursorPosition(int position) override { Line()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        return startOffset > endOffset ? QString() : Shown().mid(startOffset, endOffset - startOffset);
    }
    // Offset -2 stands for the caret.
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override
    {
        return QAccessibleTextInterface::textBeforeOffset(Offset(offset), boundary, startOffset, endOffset);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override
    {
        return QAccessibleTextInterface::textAfterOffset(Offset(offset), boundary, startOffset, endOffset);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        return QAccessibleTextInterface::textAtOffset(Offset(offset), boundary, startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    // The toolkit tells where its caret stands, not where another character does:
    // a character's place is measured from the caret with the box's font.
    QRect characterRect(int offset) const override
    {
        const QString character = text(offset, offset + 1);
        if (character.isEmpty())
            return QRect();
        const QFontMetrics font(Line()->font());
        const QRect caret = Line()->CaretRect();
        const int x = caret.center().x() + font.horizontalAdvance(Shown().left(offset)) -
                      font.horizontalAdvance(Shown().left(Line()->cursorPosition()));
        return QRect(Line()->mapToGlobal(QPoint(x, caret.top())), QSize(font.horizontalAdvance(character), caret.height()));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        return Line()->cursorPositionAt(Line()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        Line()->setCursorPosition(endIndex);
        Line()->setCursorPosition(startIndex);
    }
    QString attributes(int offset, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = offset; // one font throughout
        return QString();
    }

    // The editable-text interface: the edits of dictation and other assistive tools.
    void deleteText(int startOffset, int endOffset) override { Edit().PasteOver(startOffset, endOffset, QString()); }
    void insertText(int offset, const QString& text) override { Edit().PasteOver(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override
    {
        Edit().PasteOver(startOffset, endOffset, text);
    }

private:
    Box* Line() const { return static_cast<Box*>(widget()); }
    TEdit& Edit() const { return Line()->Edit(); }
    QString Shown() const { return Line()->text(); }
    int Offset(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface* TEdit::DescribeBox(const QString& /*className*/, QObject* object)
{
    if (auto* box = dynamic_cast<Box*>(object))
        return new Accessible(box);
    return nullptr;
}

TEdit::TEdit(QWidget* parent) : TWidgetControl(new Box(*this, parent))
{
    // Installed once, however many boxes there are; the factory installed last
    // is asked first, before the toolkit's own.
    QAccessible::installFactory(&DescribeBox);
    widget_->setFocusPolicy(Qt::StrongFocus);
    // The toolkit's own limit, 32767 UTF-16 units, would cut a text anywhere,
    // inside a character too; MaxLength is the only limit.
    widget_->setMaxLength(std::numeric_limits<int>::max());
    widget_->setValidator(new MaxLengthGuard(*this, widget_));
    Connect(widget_, &QLineEdit::inputRejected, [] { QApplication::beep(); });
    Connect(widget_, &QLineEdit::textChanged, [this] { textBeforeEdit_ = widget_->text(); });
}

void TEdit::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Text") {
        SetText(ReadString(value));
    } else if (name == "ReadOnly") {
        widget_->setReadOnly(ReadBoolean(value));
    } else if (name == "MaxLength") {
        SetMaxLength(ReadNonNegativeInteger(value));
    } else if (!ReadSharedProperty(*widget_, QPalette::Base, name, value)) {
        ThrowUnknownProperty(name);
    }
}

std::string TEdit::Text() const
{
    return widget_->text().toStdString();
}

void TEdit::SetText(const std::string& newText)
{
    widget_->setText(QString::fromStdString(newText));
    // The toolkit leaves the caret after the last character and scrolls a long
    // text to its end; the box shows a text from its first character instead.
    widget_->setCursorPosition(0);
    ScrollToCaret();
}

void TEdit::ScrollToCaret()
{
    // The toolkit works out which part of the text to show while it paints, starting
    // from the part it showed last. When that lay beyond the end of the new text, the
    // first paint shows the end and only the second one the caret; two paints into a
    // scratch image bring the view to the caret before anything reaches the screen.
    if (widget_->size().isEmpty())
        return;
    QImage scratch(widget_->size(), QImage::Format_ARGB32_Premultiplied);
    widget_->render(&scratch);
    widget_->render(&scratch);
}

// An edit by the user that leaves the text longer than MaxLength, unless it only
// takes characters out of a longer text that the program set. Text that the
// program sets is never refused: the toolkit marks the text as modified only for
// the user's edits. textBeforeEdit_ is the text before this edit, since it follows
// textChanged, which comes after the check.
bool TEdit::RefusesEdit(const QString& edited) const
{
    return widget_->isModified() && maxLength_ > 0 && CharacterCount(edited) > maxLength_ &&
           !IsDeletion(textBeforeEdit_, edited);
}

// The toolkit's own paste would keep a line break and refuse a text too long as a
// whole; every way of pasting comes here instead: the keys (Ctrl+V, Shift+Insert),
// the context menu and, where the desktop has a selection, the middle button.
void TEdit::Paste(QClipboard::Mode mode)
{
    const qsizetype from = widget_->hasSelectedText() ? widget_->selectionStart() : widget_->cursorPosition();
    PasteOver(from, from + widget_->selectedText().size(), QGuiApplication::clipboard()->text(mode));
}

// The one rule of every paste, drop and assistive tool's edit: text takes the
// place of the characters from..to (none when from == to). Places come from
// outside here, from an assistive tool too: they are kept within the text and
// moved out of any character they fall into.
void TEdit::PasteOver(qsizetype from, qsizetype to, const QString& text)
{
    if (widget_->isReadOnly())
        return;
    const QString shown = widget_->text();
    const qsizetype start = CharacterStart(shown, std::clamp<qsizetype>(from, 0, shown.size()));
    to = to <= from ? start : CharacterEnd(shown, std::clamp<qsizetype>(to, 0, shown.size()));
    from = start;
    QString pasted = FirstLine(text);
    if (maxLength_ > 0) {
        const QString fitting = FittingBeginning(pasted, shown.left(from), shown.mid(to), maxLength_);
        if (fitting.size() < pasted.size()) {
            emit widget_->inputRejected(); // beeps
            if (fitting.isEmpty())
                return;
            pasted = fitting;
        }
    }
    if (pasted.isEmpty() && from == to)
        return;
    if (from == to)
        widget_->setCursorPosition(static_cast<int>(from));
    else
        widget_->setSelection(static_cast<int>(from), static_cast<int>(to - from));
    widget_->insert(pasted);
}
