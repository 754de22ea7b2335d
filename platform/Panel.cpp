#include "Panel.h"

#include "Control.h"
#include "PropertyValues.h"

#include <QPainter>
#include <qdrawutil.h>

namespace {

TPanel::Bevel ReadBevel(const FormValue& value)
{
    if (value.kind == FormValue::Kind::Identifier) {
        if (value.text == "bvNone")
            return TPanel::Bevel::None;
        if (value.text == "bvLowered")
            return TPanel::Bevel::Lowered;
        if (value.text == "bvRaised")
            return TPanel::Bevel::Raised;
    }
    throw EPropertyError("Invalid property value");
}

} // namespace

TPanel::TPanel(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(true);
}

void TPanel::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "BevelOuter") {
        bevelOuter_ = ReadBevel(value);
        update();
    } else if (!ReadControlProperty(*this, QPalette::Window, name, value)) {
        ThrowUnknownProperty(name);
    }
}

void TPanel::paintEvent(QPaintEvent*)
{
    // The background is filled by the toolkit; only the edge is drawn here.
    if (bevelOuter_ == Bevel::None)
        return;
    QPainter painter(this);
    qDrawShadePanel(&painter, rect(), palette(), bevelOuter_ == Bevel::Lowered, 1);
}
