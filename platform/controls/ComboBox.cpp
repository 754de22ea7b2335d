#include "ComboBox.h"

#include "PropertyValues.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// What a screen reader is told of a combo box and of its list. The toolkit's own
// description names the box after the text in its field as soon as there is
// one, so that after a pick the label's name is lost; and it tells the list's
// items to be showing, where the list last was or 640 pixels wide, while the
// list is closed.
//
//     combo box "Μουσικά κομμάτια", value "Το φαράγγι Κάνυον"
//         list                         (showing only while it is open)
//             list item "Σολβάνε 'Για την Αμαρίν'"
//             list item "Το φαράγγι Κάνυον"   (selected)
//             list item "Η 40η Συμφωνία του Τρέλισκ"
//         text "Μουσικά κομμάτια"     (the field, which has the focus)

// The combo box: named by its label (the toolkit's rule for a widget, a label's
// buddy taking the label's caption), its value the text in its field.
class ComboBoxAccessible : public QAccessibleWidget {
public:
    explicit ComboBoxAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return Box()->currentText();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        state.expanded = Box()->view()->isVisible();
        state.editable = Box()->isEditable();
        return state;
    }

    // The list, then the field.
    int childCount() const override { return Box()->isEditable() ? 2 : 1; }
    QAccessibleInterface* child(int index) const override
    {
        if (index == 0)
            return QAccessible::queryAccessibleInterface(Box()->view());
        if (index == 1 && Box()->isEditable())
            return QAccessible::queryAccessibleInterface(Box()->lineEdit());
        return nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < childCount(); ++i)
            if (child != nullptr && child->object() == this->child(i)->object())
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QLineEdit* field = Box()->lineEdit();
        if (field != nullptr && field->isVisible() && QRect(field->mapToGlobal(QPoint()), field->size()).contains(x, y))
            return child(1);
        return nullptr;
    }
    // The box takes the keyboard focus for its field, which is where the user types.
    QAccessibleInterface* focusChild() const override
    {
        return Box()->hasFocus() && Box()->isEditable() ? child(1) : nullptr;
    }

    // Opening and closing the list, as Alt+Down does; nothing while a modal box
    // is open.
    QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
    void doAction(const QString& action) override
    {
        if ((action != showMenuAction() && action != pressAction()) || IsBlockedByModalBox(*Box()))
            return;
        if (Box()->view()->isVisible())
            Box()->hidePopup();
        else
            Box()->showPopup();
    }

private:
    QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// One item of the list: its text, whether it is selected, and its place on the
// screen, which it has only while the list is open. Its action "Press" chooses
// it, as a click on it in the open list does, and closes the list.
class ListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    ListItemAccessible(QListView* list, int row) : list_(list), row_(row) {}

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    QStringList keyBindingsForAction(const QString& /*action*/) const override { return {}; }
    void doAction(const QString& action) override
    {
        if (action != pressAction() || !isValid())
            return;
        auto* box = static_cast<QComboBox*>(list_->parentWidget()->parentWidget());
        box->setCurrentIndex(row_);
        box->hidePopup();
    }

    bool isValid() const override { return !list_.isNull() && row_ < list_->model()->rowCount(list_->rootIndex()); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return isValid() ? parent()->window() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(list_.data()); }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name && isValid() ? Index().data(Qt::DisplayRole).toString() : QString();
    }
    void setText(QAccessible::Text /*kind*/, const QString& /*text*/) override {}

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state.selectable = true;
        state.focusable = true;
        state.selected = list_->selectionModel()->isSelected(Index());
        state.focused = list_->hasFocus() && list_->currentIndex() == Index();
        state.invisible = !list_->isVisible();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid() || !list_->isVisible())
            return QRect();
        const QRect place = list_->visualRect(Index());
        return QRect(list_->viewport()->mapToGlobal(place.topLeft()), place.size());
    }

private:
    QModelIndex Index() const { return list_->model()->index(row_, list_->modelColumn(), list_->rootIndex()); }

    QPointer<QListView> list_;
    const int row_;
};

// The list that drops down, a part of the combo box; while it is closed it is
// not showing, and has no place on the screen (the toolkit's own rule for a
// hidden widget).
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(QListView* list) : QAccessibleWidget(list, QAccessible::List) {}
    ~ListAccessible() override
    {
        for (const QAccessible::Id id : items_)
            QAccessible::deleteAccessibleInterface(id);
    }

    // The list stands in a window of its own, the drop-down, which belongs to the box.
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(List()->parentWidget()->parentWidget());
    }

    int childCount() const override { return List()->model()->rowCount(List()->rootIndex()); }
    // The toolkit announces a change of the current or selected item by its row.
    QAccessibleInterface* child(int row) const override
    {
        if (row < 0 || row >= childCount())
            return nullptr;
        while (static_cast<int>(items_.size()) <= row)
            items_.push_back(QAccessible::registerAccessibleInterface(
                new ListItemAccessible(List(), static_cast<int>(items_.size()))));
        return QAccessible::accessibleInterface(items_[static_cast<std::size_t>(row)]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (std::size_t row = 0; row < items_.size(); ++row)
            if (QAccessible::accessibleInterface(items_[row]) == child)
                return static_cast<int>(row);
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!List()->isVisible())
            return nullptr;
        return child(List()->indexAt(List()->viewport()->mapFromGlobal(QPoint(x, y))).row());
    }
    QAccessibleInterface* focusChild() const override
    {
        return List()->hasFocus() ? child(List()->currentIndex().row()) : nullptr;
    }

private:
    QListView* List() const { return static_cast<QListView*>(widget()); }

    mutable std::vector<QAccessible::Id> items_; // made when first asked for, by row
};

bool IsComboBox(const QObject* object)
{
    const auto* widget = qobject_cast<const QWidget*>(object);
    return widget != nullptr && dynamic_cast<TComboBox*>(FindControl(widget)) != nullptr;
}

// Gives a screen reader the descriptions above for a combo box and for its list,
// which stands in the drop-down, a child of the box.
QAccessibleInterface* DescribeComboBox(const QString& /*className*/, QObject* object)
{
    if (IsComboBox(object))
        return new ComboBoxAccessible(static_cast<QComboBox*>(object));
    auto* list = qobject_cast<QListView*>(object);
    if (list != nullptr && list->parent() != nullptr && IsComboBox(list->parent()->parent()))
        return new ListAccessible(list);
    return nullptr;
}

} // namespace

TComboBox::TComboBox(QWidget* parent) : TWidgetControl(new QComboBox(parent))
{
    // Installed once, however many boxes there are; the factory installed last
    // is asked first, before the toolkit's own.
    QAccessible::installFactory(&DescribeComboBox);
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
    // A screen reader reads the field as the controller of the box once for each
    // connection of its Return and its text to the box. Return does nothing here
    // (no text is inserted as an item); the text, which the toolkit passes on as
    // the box's edit text and again as its current text, reaches the box once,
    // and the box passes it on as both.
    QObject::disconnect(box->lineEdit(), &QLineEdit::returnPressed, box, nullptr);
    QObject::disconnect(box->lineEdit(), &QLineEdit::textChanged, box, nullptr);
    QObject::connect(box->lineEdit(), &QLineEdit::textChanged, box, &QComboBox::editTextChanged);
    QObject::connect(box, &QComboBox::editTextChanged, box, &QComboBox::currentTextChanged);
    Connect(box->lineEdit(), &QLineEdit::textChanged, [this] { FollowField(); });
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
    } else if (!ReadSharedProperty(*widget_, QPalette::Base, name, value)) {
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

// Keeps the selection to what the field shows. The user's own edits (typing,
// pasting, dropping) leave no item selected; any other text, as an assistive
// tool's, selects the item of exactly that text or none. The field's text is
// "modified" only after the user's edits: the toolkit's own setting of it, when
// an item is chosen, clears that, as does any other program's.
void TComboBox::FollowField()
{
    const QComboBox* box = widget_;
    const QLineEdit* field = box->lineEdit();
    if (restoringField_)
        return;
    if (field->isModified()) {
        ForgetSelection();
        return;
    }
    const int current = box->currentIndex();
    if (current >= 0 && box->itemText(current) == field->text())
        return;
    const int shown = box->findText(field->text(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (shown >= 0)
        SetItemIndex(shown);
    else
        ForgetSelection();
}

// Unselects the list's item while keeping what the field shows and where the caret is.
void TComboBox::ForgetSelection()
{
    QComboBox* box = widget_;
    if (box->currentIndex() < 0)
        return;
    const QString text = box->lineEdit()->text();
    const int caret = box->lineEdit()->cursorPosition();
    const QScopedValueRollback restoring(restoringField_, true);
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
