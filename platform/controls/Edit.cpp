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

// The most a box holds, in UTF-16 units, as the system's own box.
constexpr qsizetype kLargestText = 32767;

// The most code points that count as one character: a letter and 30 combining
// marks, the most that Unicode's stream-safe text puts together.
constexpr int kLongestCharacter = 31;

// The ends of the characters of a text as the user sees them, one after another:
// the toolkit's grapheme clusters. "1😀" is two characters in three UTF-16 units,
// and so is "é1" with the accent written apart ("e\u0301" "1"); the flag "🇬🇷" is
// one, of two code points. A cluster longer than kLongestCharacter code points
// ("1" and 100,000 accents) counts as one character for each kLongestCharacter
// of them, so that a limit on characters is a limit on the text's length too.
class CharacterEnds {
public:
    explicit CharacterEnds(const QString& text) : text_(text), clusters_(QTextBoundaryFinder::Grapheme, text) {}

    // The end of the next character, or -1 after the last one.
    qsizetype Next()
    {
        if (end_ >= text_.size())
            return -1;
        if (clusterEnd_ <= end_)
            clusterEnd_ = clusters_.toNextBoundary();
        for (int codePoints = 0; end_ < clusterEnd_ && codePoints < kLongestCharacter; ++codePoints)
            end_ += text_[end_].isHighSurrogate() && end_ + 1 < clusterEnd_ ? 2 : 1;
        return end_;
    }

private:
    const QString& text_;
    QTextBoundaryFinder clusters_;
    qsizetype clusterEnd_ = 0;
    qsizetype end_ = 0;
};

qsizetype CharacterCount(const QString& text)
{
    CharacterEnds ends(text);
    qsizetype count = 0;
    while (ends.Next() >= 0)
        ++count;
    return count;
}

// Where the character that holds place starts, and where it ends: place itself
// for both when it lies between two characters.
std::pair<qsizetype, qsizetype> CharacterAround(const QString& text, qsizetype place)
{
    CharacterEnds ends(text);
    qsizetype start = 0;
    for (qsizetype end = ends.Next(); end >= 0; end = ends.Next()) {
        if (end == place)
            return {place, place};
        if (end > place)
            return {start, end};
        start = end;
    }
    return {place, place};
}

// The longest beginning of pasted, made of whole characters, that leaves at most
// limit characters (0: no limit) and at most kLargestText units when put between
// before and after. One pass over the characters of before and of what can fit
// of pasted: a 10 MB paste is read no further than the box's limit.
QString FittingBeginning(const QString& pasted, const QString& before, const QString& after, int limit)
{
    const qsizetype room = kLargestText - before.size() - after.size();
    if (room <= 0)
        return QString();
    // Whether a place ends a character depends on the code point after it, two
    // units at most; the rest of pasted never matters.
    const QString joined = before + pasted.left(room + 2);
    // A character of after that joins the last one pasted ("e" pasted before an
    // accent) is counted twice here: the count errs on the safe side only.
    qsizetype count = limit > 0 ? CharacterCount(after) : 0;
    qsizetype fitting = 0;
    CharacterEnds ends(joined);
    for (qsizetype end = ends.Next(); end >= 0; end = ends.Next()) {
        ++count;
        if (end <= before.size())
            continue;
        if (end - before.size() > room || (limit > 0 && count > limit))
            break;
        fitting = end - before.size();
    }
    return pasted.left(fitting);
}

// Whether what follows the first line of text holds more than line breaks:
// "12\n34" loses "34", "10\r\n" only its line end.
bool CutsMoreThanTheLineEnd(const QString& text, qsizetype firstLineEnd)
{
    return std::any_of(text.begin() + firstLineEnd, text.end(), [](QChar c) { return c != '\r' && c != '\n'; });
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
// (TEdit::PasteOver), and a read-only or disabled box says that it is not
// editable. Offsets come from any client of the desktop's bus: every int is
// taken, and one beyond the text stands for its nearest end.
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
        state.editable = !Line()->isReadOnly() && Line()->isEnabled();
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
            Line()->setSelection(Within(startOffset), Within(endOffset) - Within(startOffset));
    }
    int cursorPosition() const override { return Line()->cursorPosition(); }
    void setCursorPosition(int position) override { Line()->setCursorPosition(Within(position)); }
    QString text(int startOffset, int endOffset) const override
    {
        const int start = Within(startOffset);
        return start > Within(endOffset) ? QString() : Shown().mid(start, Within(endOffset) - start);
    }
    // Offset -2 stands for the caret. The toolkit's own search for a part of the
    // text takes only offsets within it (an int far beyond its end holds it in
    // an endless loop).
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
    // At the end of the text, the toolkit would look for the end of the word or
    // sentence for ever: the last one is the one that the end touches.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override
    {
        offset = Offset(offset);
        if (offset == characterCount() && offset > 0 &&
            (boundary == QAccessible::WordBoundary || boundary == QAccessible::SentenceBoundary))
            --offset;
        return QAccessibleTextInterface::textAtOffset(offset, boundary, startOffset, endOffset);
    }
    int characterCount() const override { return static_cast<int>(Shown().size()); }
    // The toolkit tells where its caret stands, not where another character does:
    // a character's place is measured from the caret with the box's font.
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return QRect();
        const QString character = text(offset, offset + 1);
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
        Line()->setCursorPosition(Within(endIndex));
        Line()->setCursorPosition(Within(startIndex));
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
    int Offset(int offset) const { return offset == -2 ? cursorPosition() : Within(offset); }
    // An offset from outside, any int, as a place in the text.
    int Within(int offset) const { return std::clamp(offset, 0, characterCount()); }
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
    // inside a character too; the guard keeps the same limit in whole characters.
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
    widget_->setText(FittingBeginning(QString::fromStdString(newText), QString(), QString(), 0));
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

// An edit by the user that leaves the text longer than MaxLength, or than the
// box's limit of 32767 units, unless it only takes characters out of a longer
// text that the program set. Text that the program sets is never refused: the
// toolkit marks the text as modified only for the user's edits. textBeforeEdit_
// is the text before this edit, since it follows textChanged, which comes after
// the check.
bool TEdit::RefusesEdit(const QString& edited) const
{
    const bool tooLong = edited.size() > kLargestText || (maxLength_ > 0 && CharacterCount(edited) > maxLength_);
    return widget_->isModified() && tooLong && !IsDeletion(textBeforeEdit_, edited);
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
// moved out of any character they fall into. A box that the user cannot edit,
// read-only, disabled, hidden or under a modal box, takes nothing.
void TEdit::PasteOver(qsizetype from, qsizetype to, const QString& text)
{
    if (widget_->isReadOnly() || !widget_->isEnabled() || !widget_->isVisible() || IsBlockedByModalBox(*widget_))
        return;
    const QString shown = widget_->text();
    const qsizetype start = CharacterAround(shown, std::clamp<qsizetype>(from, 0, shown.size())).first;
    to = to <= from ? start : CharacterAround(shown, std::clamp<qsizetype>(to, 0, shown.size())).second;
    from = start;
    const QString firstLine = FirstLine(text);
    const QString pasted = FittingBeginning(firstLine, shown.left(from), shown.mid(to), maxLength_);
    if (pasted.size() < firstLine.size() || CutsMoreThanTheLineEnd(text, firstLine.size()))
        emit widget_->inputRejected(); // beeps, once whatever was left out
    if (pasted.isEmpty() && (from == to || !firstLine.isEmpty()))
        return; // nothing to take out, or nothing of it fits
    // One undo step of its own, as the toolkit's own paste makes it.
    CloseUndoStep();
    if (from == to)
        widget_->setCursorPosition(static_cast<int>(from));
    else
        widget_->setSelection(static_cast<int>(from), static_cast<int>(to - from));
    widget_->insert(pasted);
    CloseUndoStep();
}

// The toolkit ends an undo step whenever the caret moves: typing on after an
// edit of this box's own then starts a step of its own. The caret steps aside
// and back, and the selection is as it was.
void TEdit::CloseUndoStep()
{
    const int length = widget_->text().size();
    if (length == 0)
        return;
    const int caret = widget_->cursorPosition();
    const int start = widget_->selectionStart();
    const int end = widget_->selectionEnd();
    widget_->setCursorPosition(caret == 0 ? length : 0);
    if (start < 0)
        widget_->setCursorPosition(caret);
    else
        widget_->setSelection(caret == start ? end : start, caret == start ? start - end : end - start);
}
