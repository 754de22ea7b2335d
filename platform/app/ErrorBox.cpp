#include "ErrorBox.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace {

// The most of a message that the box shows, in UTF-16 units: several times what
// half of a screen holds, and little enough to be laid out at once. A longer
// message is shown up to there, in whole characters, followed by an ellipsis;
// Ctrl+C still copies all of it.
constexpr qsizetype kShownLength = 40000;

QString ShownPart(const QString& text)
{
    if (text.size() <= kShownLength)
        return text;
    // Whether a place ends a character depends on the code point after it.
    QTextBoundaryFinder ends(QTextBoundaryFinder::Grapheme, text.left(kShownLength + 2));
    ends.setPosition(kShownLength);
    const qsizetype end = ends.isAtBoundary() ? kShownLength : ends.toPreviousBoundary();
    return text.left(end) + QChar(0x2026); // the ellipsis, "…"
}

} // namespace

ErrorBox::ErrorBox(const QString& caption, const QString& text, QWidget* owner)
    : QDialog(owner), text_(text), shown_(ShownPart(text))
{
    setAccessibleDescription(shown_);
    setWindowTitle(caption);
    setWindowModality(Qt::ApplicationModal);

    icon_ = new QLabel(this);
    const int iconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon_->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, this).pixmap(iconSize));

    // The text lies in a read-only text view that looks like the box's background:
    // unlike a label, it can break a line inside a long word, and it can scroll.
    view_ = new QTextEdit(this);
    view_->setPlainText(shown_);
    view_->setReadOnly(true);
    view_->setTextInteractionFlags(Qt::NoTextInteraction);
    view_->setFocusPolicy(Qt::NoFocus);
    view_->setFrameShape(QFrame::NoFrame);
    view_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    view_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette palette = view_->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    view_->setPalette(palette);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setCenterButtons(true);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // the box takes the size of its contents
    layout->addWidget(icon_, 0, 0, Qt::AlignTop);
    layout->addWidget(view_, 0, 1);
    layout->addWidget(buttons, 1, 0, 1, 2);

    FitTextToScreen();
}

void ErrorBox::FitTextToScreen()
{
    const QWidget* owner = parentWidget();
    const QRect screen = (owner != nullptr ? owner->screen() : this->screen())->availableGeometry();
    const int widest = screen.width() / 2 - 80; // leaves room for the icon and the margins
    const int tallest = screen.height() / 2 - 80; // and for the button

    // The text measured apart from the view, which lays it out at its own width:
    // first the width of the longest line without wrapping, up to the widest; then
    // the height of the text wrapped to that width.
    QTextDocument measured;
    measured.setDefaultFont(view_->font());
    measured.setDefaultTextOption(view_->document()->defaultTextOption());
    measured.setDocumentMargin(view_->document()->documentMargin());
    measured.setPlainText(shown_);
    const int width = std::min(static_cast<int>(std::ceil(measured.idealWidth())) + 1, widest);
    measured.setTextWidth(width);
    const int height = static_cast<int>(std::ceil(measured.size().height()));

    if (height <= tallest) {
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view_->setFixedSize(width, height);
    } else {
        view_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view_->setFixedSize(width + view_->verticalScrollBar()->sizeHint().width(), tallest);
    }
}

QString ErrorBox::CopiedText() const
{
    const QString line = QStringLiteral("---------------------------\n");
    return line + windowTitle() + '\n' + line + text_ + '\n' + line + QString(ok_->text()).remove('&') + "   \n" + line;
}

void ErrorBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void ErrorBox::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        QApplication::clipboard()->setText(CopiedText());
        return;
    }
    QDialog::keyPressEvent(event);
}
