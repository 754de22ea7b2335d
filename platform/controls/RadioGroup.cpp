#include "RadioGroup.h"

#include "ControlHost.h"
#include "PropertyValues.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>

// One option of the group. The toolkit's own grouping of radio buttons is switched
// off (autoExclusive): it would let Tab enter the group at an option that is not
// selected, and its arrow keys neither wrap nor run OnClick. The group decides
// instead what a click or an arrow key does.
class TRadioGroup::Option : public QRadioButton {
public:
    Option(const QString& text, TRadioGroup& group, int index)
        : QRadioButton(text, group.widget_), group_(group), index_(index)
    {
        setAutoExclusive(false);
    }

protected:
    // A click on the option selects it; a click on the selected option changes nothing.
    void nextCheckState() override { group_.SelectByUser(index_); }

    // The whole option, circle and text, takes the click.
    bool hitButton(const QPoint& position) const override { return rect().contains(position); }

    void keyPressEvent(QKeyEvent* event) override
    {
        switch (event->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            group_.MoveFocus(index_, +1);
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            group_.MoveFocus(index_, -1);
            break;
        default:
            QRadioButton::keyPressEvent(event);
        }
    }

private:
    TRadioGroup& group_;
    const int index_;
};

// The frame, which places the options again whenever its size, font or style
// changes.
class TRadioGroup::Frame : public QGroupBox {
public:
    Frame(TRadioGroup& group, QWidget* parent) : QGroupBox(parent), group_(group) {}

    // The part within the frame and below the caption.
    QRect Inside() const
    {
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        return style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxContents, this);
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QGroupBox::resizeEvent(event);
        group_.ArrangeOptions();
    }

    void changeEvent(QEvent* event) override
    {
        QGroupBox::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
            group_.ArrangeOptions();
    }

private:
    TRadioGroup& group_;
};

namespace {

// What a screen reader is told of an option: a radio button, with its text and
// whether it is checked. (The toolkit's own description calls a radio button
// that does not group itself a check box.)
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(QRadioButton* option) : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QString text(QAccessible::Text kind) const override
    {
        return kind == QAccessible::Name ? Button()->text() : QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = Button()->isChecked();
        return state;
    }

    // "Press" does what a click does, and like a click it runs from the event loop:
    // the action returns at once, and the screen reader is free to read an error
    // box that OnClick opens while that box waits for the user. While a modal box
    // is open, it does nothing, as a click does nothing then.
    QStringList actionNames() const override { return QAccessibleWidget::actionNames() << pressAction(); }
    void doAction(const QString& action) override
    {
        if (action != pressAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        QPointer<QRadioButton> button = Button();
        QMetaObject::invokeMethod(
            button,
            [button] {
                if (button && !IsBlockedByModalBox(*button))
                    button->click();
            },
            Qt::QueuedConnection);
    }

private:
    QRadioButton* Button() const { return static_cast<QRadioButton*>(widget()); }
};

// What a screen reader is told of the group itself: a grouping named by its
// caption, as the toolkit's own description of a group box tells it. But the
// toolkit's would say the group has the focus whenever its selected option has
// it (the option is the group's focus proxy): a screen reader would then hear
// of two focused objects at once. Only the option is focused.
class GroupAccessible : public QAccessibleWidget {
public:
    explicit GroupAccessible(QGroupBox* frame) : QAccessibleWidget(frame, QAccessible::Grouping) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind != QAccessible::Name)
            return QAccessibleWidget::text(kind);
        // The caption without the & that marks an access key ("&&" is an &).
        QString name = static_cast<QGroupBox*>(widget())->title();
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (name[i] == '&')
                name.remove(i, 1);
        }
        return name;
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.focused = QApplication::focusWidget() == widget();
        return state;
    }
};

// Gives a screen reader the descriptions above for a group and its options (the
// only group boxes of the programs are groups of options). It is asked while an
// option is still being made, so it knows an option by its parent, which is
// complete by then.
QAccessibleInterface* AccessibleOption(const QString& /*className*/, QObject* object)
{
    auto* button = qobject_cast<QRadioButton*>(object);
    if (button != nullptr && dynamic_cast<TRadioGroup*>(FindControl(button->parentWidget())) != nullptr)
        return new OptionAccessible(button);
    if (auto* frame = qobject_cast<QGroupBox*>(object))
        return new GroupAccessible(frame);
    return nullptr;
}

std::vector<std::string> ReadStrings(const FormValue& value)
{
    if (value.kind != FormValue::Kind::List)
        throw EPropertyError("Invalid property value");
    std::vector<std::string> strings;
    for (const FormValue& item : value.items)
        strings.push_back(ReadString(item));
    return strings;
}

} // namespace

TRadioGroup::TRadioGroup(QWidget* parent) : TWidgetControl(new Frame(*this, parent))
{
    // Installed once, however many groups there are; the factory installed last
    // is asked first, before the toolkit's own.
    QAccessible::installFactory(&AccessibleOption);
    widget_->setFocusPolicy(Qt::NoFocus);
}

void TRadioGroup::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Caption") {
        SetCaption(ReadString(value));
    } else if (name == "Items.Strings") {
        SetItems(ReadStrings(value));
    } else if (name == "ItemIndex") {
        const int index = ReadInteger(value);
        if (index < -1 || index >= static_cast<int>(options_.size()))
            throw EPropertyError("Invalid property value");
        SetItemIndex(index);
    } else if (name == "Columns") {
        if (ReadInteger(value) != 1)
            throw EPropertyError("Invalid property value");
    } else if (!ReadSharedProperty(*widget_, QPalette::Window, name, value)) {
        ThrowUnknownProperty(name);
    }
}

void TRadioGroup::SetEvent(const std::string& name, TNotifyEvent handler)
{
    if (name == "OnClick")
        OnClick = std::move(handler);
    else
        TComponent::SetEvent(name, std::move(handler));
}

std::string TRadioGroup::Caption() const
{
    return widget_->title().toStdString();
}

void TRadioGroup::SetCaption(const std::string& caption)
{
    widget_->setTitle(QString::fromStdString(caption));
    ArrangeOptions();
}

std::vector<std::string> TRadioGroup::Items() const
{
    std::vector<std::string> items;
    for (const Option* option : options_)
        items.push_back(option->text().toStdString());
    return items;
}

void TRadioGroup::SetItems(const std::vector<std::string>& items)
{
    widget_->setFocusProxy(nullptr);
    for (Option* option : options_)
        delete option;
    options_.clear();
    for (const std::string& item : items) {
        options_.push_back(new Option(QString::fromStdString(item), *this, static_cast<int>(options_.size())));
        options_.back()->show();
    }
    if (itemIndex_ >= static_cast<int>(options_.size()))
        itemIndex_ = -1;
    ShowSelection();
    ArrangeOptions();
}

void TRadioGroup::SetItemIndex(int index)
{
    itemIndex_ = index >= 0 && index < static_cast<int>(options_.size()) ? index : -1;
    ShowSelection();
}

void TRadioGroup::SelectByUser(int index)
{
    if (index == itemIndex_)
        return;
    SetItemIndex(index);
    if (OnClick)
        RunEventHandler([this] { OnClick(this); });
}

void TRadioGroup::MoveFocus(int from, int step)
{
    const int count = static_cast<int>(options_.size());
    const int to = (from + step + count) % count;
    options_[static_cast<std::size_t>(to)]->setFocus(Qt::OtherFocusReason);
    SelectByUser(to);
}

// Checks the selected option and makes it the group's one tab stop. The group
// is the stop in the form's tab order and hands the focus on to its focus proxy,
// the selected option. While none is selected, the proxy is the first option,
// which then takes no focus from Tab, so Tab passes the group over. Every option
// takes the focus from a click.
void TRadioGroup::ShowSelection()
{
    // The proxy goes first: the toolkit passes a policy set on the group on to it.
    widget_->setFocusProxy(nullptr);
    widget_->setFocusPolicy(options_.empty() ? Qt::NoFocus : Qt::TabFocus);
    for (std::size_t i = 0; i < options_.size(); ++i) {
        const bool selected = static_cast<int>(i) == itemIndex_;
        options_[i]->setChecked(selected);
        options_[i]->setFocusPolicy(selected ? Qt::StrongFocus : Qt::ClickFocus);
    }
    if (!options_.empty())
        widget_->setFocusProxy(options_[static_cast<std::size_t>(std::max(itemIndex_, 0))]);
}

// Places each option at the left of its share of the height below the caption,
// as large as its circle and text need, but never beyond the frame.
void TRadioGroup::ArrangeOptions()
{
    if (options_.empty())
        return;
    const QRect inside = static_cast<const Frame*>(widget_)->Inside();

    const int count = static_cast<int>(options_.size());
    const int left = 8;
    for (int i = 0; i < count; ++i) {
        const int shareTop = inside.top() + inside.height() * i / count;
        const int shareHeight = inside.top() + inside.height() * (i + 1) / count - shareTop;
        Option* option = options_[static_cast<std::size_t>(i)];
        const QSize size = option->sizeHint().boundedTo(QSize(inside.right() - left, shareHeight));
        option->setGeometry(left, shareTop + (shareHeight - size.height()) / 2, size.width(), size.height());
    }
}
