#include "ComboBox.h"

#include "Control.h"
#include "PropertyValues.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalBlocker>

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMaxVisibleItems(8);
    setFocusPolicy(Qt::StrongFocus);
    // The toolkit would complete typed text from the items and, on Enter, select
    // the item that the text matches (unless duplicates are allowed, a setting
    // that only concerns items the user adds, which NoInsert forbids). The
    // drop-down style does neither.
    setCompleter(nullptr);
    setDuplicatesEnabled(true);
    // Nor does it select the matching item when the field loses the focus, as
    // the toolkit does when editing finishes.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { ForgetSelection(); });
    connect(this, &QComboBox::currentIndexChanged, this, [this] { MarkSelectedItem(); });
}

void TComboBox::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Items.Strings") {
        if (value.kind != FormValue::Kind::List)
            throw EPropertyError("Invalid property value");
        clear();
        for (const FormValue& item : value.items)
            addItem(QString::fromStdString(ReadString(item)));
        setCurrentIndex(-1);
    } else if (name == "ItemHeight") {
        ReadNonNegativeInteger(value); // the list's rows take the font's height here: only checked
    } else if (name == "Text") {
        setEditText(QString::fromStdString(ReadString(value)));
    } else if (!ReadControlProperty(*this, QPalette::Base, name, value)) {
        ThrowUnknownProperty(name);
    }
}

std::vector<std::string> TComboBox::Items() const
{
    std::vector<std::string> items;
    for (int i = 0; i < count(); ++i)
        items.push_back(itemText(i).toStdString());
    return items;
}

std::string TComboBox::Text() const
{
    return currentText().toStdString();
}

// Unselects the list's item while keeping what the user typed and where the caret is.
void TComboBox::ForgetSelection()
{
    if (currentIndex() < 0)
        return;
    const QString text = lineEdit()->text();
    const int caret = lineEdit()->cursorPosition();
    const QSignalBlocker blocker(this);
    setCurrentIndex(-1);
    lineEdit()->setText(text);
    lineEdit()->setCursorPosition(caret);
    MarkSelectedItem();
}

// The list's own selection is what a screen reader reads as an item's "selected"
// state. The toolkit sets it only when the list drops down, so an item chosen with
// the keys or the wheel on the closed box would leave the old item marked.
void TComboBox::MarkSelectedItem()
{
    QItemSelectionModel* selection = view()->selectionModel();
    if (currentIndex() < 0)
        selection->clear();
    else
        selection->setCurrentIndex(model()->index(currentIndex(), modelColumn(), rootModelIndex()),
                                   QItemSelectionModel::ClearAndSelect);
}
