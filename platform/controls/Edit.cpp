#include "Edit.h"

#include "PropertyValues.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QValidator>

#include <algorithm>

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

// The toolkit's line edit, whose every way of pasting goes through TEdit::Paste.
class TEdit::Box : public QLineEdit {
public:
    Box(TEdit& edit, QWidget* parent) : QLineEdit(parent), edit_(edit) {}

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

TEdit::TEdit(QWidget* parent) : TWidgetControl(new Box(*this, parent))
{
    widget_->setFocusPolicy(Qt::StrongFocus);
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
    } else if (!ReadSharedProperty(QPalette::Base, name, value)) {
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
    return widget_->isModified() && maxLength_ > 0 && edited.size() > maxLength_ &&
           !IsDeletion(textBeforeEdit_, edited);
}

// The toolkit's own paste would keep a line break and refuse a text too long as a
// whole; every way of pasting comes here instead: the keys (Ctrl+V, Shift+Insert),
// the context menu and, where the desktop has a selection, the middle button.
void TEdit::Paste(QClipboard::Mode mode)
{
    QString pasted = FirstLine(QGuiApplication::clipboard()->text(mode));
    if (maxLength_ > 0) {
        const qsizetype kept = widget_->text().size() - widget_->selectedText().size();
        const qsizetype room = std::max<qsizetype>(maxLength_ - kept, 0);
        if (pasted.size() > room) {
            pasted.truncate(room);
            emit widget_->inputRejected(); // beeps
            if (pasted.isEmpty())
                return;
        }
    }
    if (!pasted.isEmpty() || widget_->hasSelectedText())
        widget_->insert(pasted);
}
