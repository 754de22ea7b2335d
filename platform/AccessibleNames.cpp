#include "AccessibleNames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// The label on the box's line, ending left of it and nearest to it, or null.
QLabel* LabelBeside(const QWidget& box)
{
    QLabel* nearest = nullptr;
    const QRect place = box.geometry();
    for (QLabel* label : box.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect text = label->geometry();
        // On one line: the middle of either lies within the rows of the other.
        const bool sameLine = (text.top() <= place.center().y() && place.center().y() <= text.bottom()) ||
                              (place.top() <= text.center().y() && text.center().y() <= place.bottom());
        const bool before = text.right() < place.left();
        if (sameLine && before && (nearest == nullptr || text.right() > nearest->geometry().right()))
            nearest = label;
    }
    return nearest;
}

void NameByLabel(QWidget* box)
{
    if (QLabel* label = LabelBeside(*box))
        label->setBuddy(box);
}

} // namespace

void NameBoxesByTheirLabels(QWidget& form)
{
    for (QLineEdit* edit : form.findChildren<QLineEdit*>()) {
        // A combo box's own line edit is named with the combo box.
        if (qobject_cast<QComboBox*>(edit->parentWidget()) == nullptr)
            NameByLabel(edit);
    }
    for (QComboBox* combo : form.findChildren<QComboBox*>())
        NameByLabel(combo);
}
