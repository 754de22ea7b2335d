#include "Panel.h"

#include "PropertyValues.h"

#include <QApplication>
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

// The panel's widget: the toolkit fills the background, and it draws the edge.
class TPanel::Surface : public QWidget {
public:
    Surface(const TPanel& panel, QWidget* parent) : QWidget(parent), panel_(panel) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (panel_.bevelOuter_ == Bevel::None)
            return;
        QPainter painter(this);
        qDrawShadePanel(&painter, rect(), palette(), panel_.bevelOuter_ == Bevel::Lowered, 1);
    }

private:
    const TPanel& panel_;
};

TPanel::TPanel(QWidget* parent) : TWidgetControl(new Surface(*this, parent))
{
    widget_->setFocusPolicy(Qt::NoFocus);
    widget_->setAutoFillBackground(true);
}

std::optional<QColor> TPanel::DrawnColour() const
{
    const QColor colour = widget_->palette().color(QPalette::Window);
    if (colour == QApplication::palette().color(QPalette::Window))
        return std::nullopt; // the desktop's own, as its parent's
    return colour;
}

void TPanel::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "BevelOuter") {
        bevelOuter_ = ReadBevel(value);
        widget_->update();
    } else if (!ReadSharedProperty(*widget_, QPalette::Window, name, value)) {
        ThrowUnknownProperty(name);
    }
}
