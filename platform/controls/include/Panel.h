#pragma once
// TPanel: a rectangle filled with its colour, here used as a plain coloured strip.
// Stored properties: the shared ones (Control.h) and BevelOuter, the edge drawn
// around it: bvRaised (the default, a light top-left and a dark bottom-right
// line), bvLowered (the other way round) or bvNone (no edge).
// A panel shows no caption and never takes the focus; its TabOrder is stored
// only to place the controls it may contain.

#include "Control.h"

#include <QWidget>

class TPanel : public TWidgetControl<QWidget> {
public:
    enum class Bevel { None, Lowered, Raised };

    explicit TPanel(QWidget* parent);

    static constexpr const char* kClassName = "TPanel";
    bool AcceptsControls() const override { return true; }
    void ReadProperty(const std::string& name, const FormValue& value) override;

    Bevel BevelOuter() const { return bevelOuter_; }

    // A panel of a stored colour is a strip of that colour on its parent.
    std::optional<QColor> DrawnColour() const override;

private:
    class Surface;

    Bevel bevelOuter_ = Bevel::Raised;
};
