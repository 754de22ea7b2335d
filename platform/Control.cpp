#include "Control.h"

#include "PropertyValues.h"

#include <QVariant>
#include <QWidget>

namespace {

const char* const tabOrderProperty = "TabOrder";

void SetColour(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
    if (role == QPalette::Window)
        widget.setAutoFillBackground(true);
}

void SetTextColour(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget.setPalette(palette);
}

} // namespace

bool ReadControlProperty(QWidget& widget, QPalette::ColorRole colourRole, const std::string& name,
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
        SetTextColour(widget, ReadColor(value));
    } else if (name == "ParentFont") {
        // A control with its own font keeps a full copy of it; otherwise it
        // takes every font attribute from its parent.
        QFont font = widget.font();
        font.setResolveMask(ReadBoolean(value) ? 0 : QFont::AllPropertiesResolved);
        widget.setFont(font);
    } else if (name == "TabOrder") {
        widget.setProperty(tabOrderProperty, ReadNonNegativeInteger(value));
    } else {
        QFont font = widget.font();
        if (!ReadFontProperty(font, name, value))
            return false;
        widget.setFont(font);
    }
    return true;
}

std::optional<int> StoredTabOrder(const QWidget& widget)
{
    const QVariant tabOrder = widget.property(tabOrderProperty);
    if (!tabOrder.isValid())
        return std::nullopt;
    return tabOrder.toInt();
}
