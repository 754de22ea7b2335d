#include "Control.h"

#include "PropertyValues.h"

#include <QApplication>
#include <QWidget>

namespace {

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
    if (role == QPalette::Window)
        widget.setAutoFillBackground(true);
}

void SetTextColour(QWidget& widget, const FormValue& value)
{
    QPalette palette = widget.palette();
    if (value.kind == FormValue::Kind::Identifier && value.text == "clWindowText") {
        // The desktop's text colours, each the one it made for its surface: on a
        // form, in an edit box, on a button.
        const QPalette desktop = QApplication::palette();
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            palette.setColor(role, desktop.color(role));
    } else {
        const QColor colour = ReadColor(value);
        palette.setColor(QPalette::WindowText, colour);
        palette.setColor(QPalette::Text, colour);
        palette.setColor(QPalette::ButtonText, colour);
    }
    widget.setPalette(palette);
}

} // namespace

// The control's tie to its widget: a child of the widget, deleted with it, which
// then deletes the control. A control deleted first cuts the tie before it
// deletes the widget, so each goes exactly once.
class TControl::Tie : public QObject {
public:
    Tie(QWidget* widget, TControl* control) : QObject(widget), control_(control) {}

    ~Tie() override
    {
        if (control_ == nullptr)
            return;
        // The widget is being destroyed: the control must not delete it again.
        control_->tie_ = nullptr;
        delete control_;
    }

    TControl* control_;
};

TControl::TControl(QWidget* widget) : tie_(new Tie(widget, this))
{
}

TControl::~TControl()
{
    if (tie_ == nullptr)
        return;
    // The tie goes first, and with it every connection to the control: the
    // widget may still send signals while it is destroyed.
    QObject* widget = tie_->parent();
    tie_->control_ = nullptr;
    delete tie_;
    delete widget;
}

QWidget* TControl::Handle()
{
    return tie_ != nullptr ? static_cast<QWidget*>(tie_->parent()) : nullptr;
}

QObject* TControl::Receiver() const
{
    return tie_;
}

TControl* FindControl(const QWidget* handle)
{
    if (handle == nullptr)
        return nullptr;
    for (QObject* child : handle->children())
        if (auto* tie = dynamic_cast<TControl::Tie*>(child))
            return tie->control_;
    return nullptr;
}

bool ReadSharedProperty(QWidget& widget, QPalette::ColorRole colourRole, const std::string& name,
                        const FormValue& value)
{
    if (name == "Left") {
        widget.move(ReadCoordinate(value), widget.y());
    } else if (name == "Top") {
        widget.move(widget.x(), ReadCoordinate(value));
    } else if (name == "Width") {
        widget.resize(ReadSize(value), widget.height());
    } else if (name == "Height") {
        widget.resize(widget.width(), ReadSize(value));
    } else if (name == "Visible") {
        widget.setVisible(ReadBoolean(value));
    } else if (name == "Color") {
        SetColour(widget, colourRole, ReadColor(value));
    } else if (name == "Font.Color") {
        SetTextColour(widget, value);
    } else if (name == "ParentFont") {
        // A control with its own font keeps a full copy of it; otherwise it
        // takes every font attribute from its parent.
        QFont font = widget.font();
        font.setResolveMask(ReadBoolean(value) ? 0 : QFont::AllPropertiesResolved);
        widget.setFont(font);
    } else {
        QFont font = widget.font();
        if (!ReadFontProperty(font, name, value))
            return false;
        widget.setFont(font);
    }
    return true;
}

bool IsBlockedByModalBox(const QWidget& widget)
{
    const QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr && modal != widget.window() && !modal->isAncestorOf(&widget);
}
