#include "AccessibleNames.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void NameComboBoxField(const QLabel& label)
{
    auto* box = qobject_cast<QComboBox*>(label.buddy());
    if (box != nullptr && box->lineEdit() != nullptr)
        box->lineEdit()->setAccessibleName(label.text());
}
