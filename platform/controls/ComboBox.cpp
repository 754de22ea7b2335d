#include "ComboBox.h"

#include "PropertyValues.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSignalBlocker>

TComboBox::TComboBox(QWidget* parent) : TWidgetControl(new QComboBox(parent))
{
    QComboBox* box = widget_;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(8);
    box->setFocusPolicy(Qt::StrongFocus);
    // The toolkit would complete typed text from the items and, on Enter, select
    // the item that the text matches (unless duplicates are allowed, a setting
    // that only concerns items the user adds, which NoInsert forbids). The
    // drop-down style does neither.
    box->setCompleter(nullptr);
    box->setDuplicatesEnabled(true);
    // Nor does it select the matching item when the field loses the focus, as
    // the toolkit does when editing finishes.
    QObject::disconnect(box->lineEdit(), &QLineEdit::editingFinished, box, nullptr);
    Connect(box->lineEdit(), &QLineEdit::textEdited, [this] { ForgetSelection(); });
    Connect(box, &QComboBox::currentIndexChanged, [this] { MarkSelectedItem(); });
}

void TComboBox::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Items.Strings") {
        if (value.kind != FormValue::Kind::List)
            throw EPropertyError("Invalid property value");
        widget_->clear();
        for (const FormValue& item : value.items)
            widget_->addItem(QString::fromStdString(ReadString(item)));
        widget_->setCurrentIndex(-1);
    } else if (name == "ItemHeight") {
        ReadNonNegativeInteger(value); // the list's rows take the font's height here: only checked
    } else if (name == "Text") {
        widget_->setEditText(QString::fromStdString(ReadString(value)));
    } else if (!ReadSharedProperty(QPalette::Base, name, value)) {
        ThrowUnknownProperty(name);
    }
}

std::vector<std::string> TComboBox::Items() const
{
    std::vector<std::string> items;
    for (int i = 0; i < widget_->count(); ++i)
        items.push_back(widget_->itemText(i).toStdString());
    return items;
}

std::string TComboBox::Text() const
{
    return widget_->currentText().toStdString();
}

// Unselects the list's item while keeping what the user typed and where the caret is.
void TComboBox::ForgetSelection()
{
    QComboBox* box = widget_;
    if (box->currentIndex() < 0)
        return;
    const QString text = box->lineEdit()->text();
    const int caret = box->lineEdit()->cursorPosition();
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(-1);
    box->lineEdit()->setText(text);
    box->lineEdit()->setCursorPosition(caret);
    MarkSelectedItem();
}

// The list's own selection is what a screen reader reads as an item's "selected"
// state. The toolkit sets it only when the list drops down, so an item chosen with
// the keys or the wheel on the closed box would leave the old item marked.
void TComboBox::MarkSelectedItem()
{
    const QComboBox* box = widget_;
    QItemSelectionModel* selection = box->view()->selectionModel();
    if (box->currentIndex() < 0)
        selection->clear();
    else
        selection->setCurrentIndex(box->model()->index(box->currentIndex(), box->modelColumn(), box->rootModelIndex()),
                                   QItemSelectionModel::ClearAndSelect);
}
