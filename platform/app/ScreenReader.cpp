#include "ScreenReader.h"

#include "AccessibleNames.h"
#include "ErrorBox.h"
#include "Form.h"
#include "Label.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QWindow>

namespace {

bool IsBox(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) != nullptr || qobject_cast<const QComboBox*>(widget) != nullptr;
}

// Whether the pixel ranges first..last of a and of b share a pixel.
bool Overlap(int aFirst, int aLast, int bFirst, int bLast)
{
    return aFirst <= bLast && bFirst <= aLast;
}

// Whether some box other than box lies in gap, the space between box and a label.
bool AnotherBoxIn(const QRect& gap, const QWidget& box, const std::vector<QWidget*>& controls)
{
    for (const QWidget* other : controls)
        if (other != &box && other->parentWidget() == box.parentWidget() && IsBox(other) &&
            other->geometry().intersects(gap))
            return true;
    return false;
}

// Whether the label l lies on the left of box, on the same row, with no other box
// between them. QRect's right() and bottom() are the last pixel inside it.
bool OnTheLeft(const QRect& l, const QWidget& box, const std::vector<QWidget*>& controls)
{
    const QRect b = box.geometry();
    if (l.right() >= b.left() || !Overlap(l.top(), l.bottom(), b.top(), b.bottom()))
        return false;
    return !AnotherBoxIn(QRect(QPoint(l.right() + 1, b.top()), QPoint(b.left() - 1, b.bottom())), box, controls);
}

// Whether the label l lies above box, over the same columns, with no other box
// between them.
bool Above(const QRect& l, const QWidget& box, const std::vector<QWidget*>& controls)
{
    const QRect b = box.geometry();
    if (l.bottom() >= b.top() || !Overlap(l.left(), l.right(), b.left(), b.right()))
        return false;
    return !AnotherBoxIn(QRect(QPoint(b.left(), l.bottom() + 1), QPoint(b.right(), b.top() - 1)), box, controls);
}

// A form's window. It is active while it has the desktop's focus: the toolkit
// tells screen readers that the active window changes before it has changed its
// own idea of the active window, so that a form that the error box takes the
// focus from would say once more that it is active, and a screen reader would
// announce it again just before the box.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.active = widget()->windowHandle() != nullptr && QGuiApplication::focusWindow() == widget()->windowHandle();
        return state;
    }
};

// The toolkit describes a plain top-level widget as a client area ("filler" to a
// screen reader) and a dialog as a dialog; a form is a window, and an error box an
// alert, which screen readers read out, text and all, as soon as it appears.
QAccessibleInterface* DescribeFormsAndErrorBoxes(const QString& /*className*/, QObject* object)
{
    if (IsFormWindow(object))
        return new FormAccessible(static_cast<QWidget*>(object));
    if (auto* box = dynamic_cast<ErrorBox*>(object))
        return new QAccessibleWidget(box, QAccessible::AlertMessage);
    return nullptr;
}

} // namespace

TLabel* LabelBeside(const QWidget& box, const std::vector<QWidget*>& controls)
{
    TLabel* nearestOnTheLeft = nullptr;
    TLabel* nearestAbove = nullptr;
    for (QWidget* control : controls) {
        auto* label = dynamic_cast<TLabel*>(FindControl(control));
        if (label == nullptr || control->parentWidget() != box.parentWidget())
            continue;
        const QRect l = control->geometry();
        if (OnTheLeft(l, box, controls) &&
            (nearestOnTheLeft == nullptr || l.right() > nearestOnTheLeft->Handle()->geometry().right()))
            nearestOnTheLeft = label;
        if (Above(l, box, controls) &&
            (nearestAbove == nullptr || l.bottom() > nearestAbove->Handle()->geometry().bottom()))
            nearestAbove = label;
    }
    return nearestOnTheLeft != nullptr ? nearestOnTheLeft : nearestAbove;
}

void InstallScreenReaderRoles()
{
    QAccessible::installFactory(DescribeFormsAndErrorBoxes); // installed once, however often called
}

void DescribeToScreenReaders(const std::vector<QWidget*>& controls)
{
    for (QWidget* control : controls) {
        if (!IsBox(control))
            continue;
        // A label's buddy takes the label's caption as its accessible name and
        // gets the "labelled by" relation to it.
        TLabel* label = LabelBeside(*control, controls);
        if (label != nullptr && label->Handle()->buddy() == nullptr) {
            label->Handle()->setBuddy(control);
            NameComboBoxField(*label->Handle());
        }
    }
}
