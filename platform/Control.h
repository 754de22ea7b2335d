#pragma once
// The stored properties that every control shares, and the form too:
//
//     Left, Top, Width, Height   position in the parent's client area, and size
//     Visible                    shown or hidden
//     Color                      the background (colourRole: which part it paints)
//     Font.Name, Font.Height, Font.Style, Font.Charset, Font.Color, ParentFont
//     TabOrder                   place in the parent's tab order (read by the form reader)
//
// Positions and sizes are pixels at 96 pixels per inch; on a screen with a higher
// scale factor the toolkit scales the whole form.

#include "FormTree.h"

#include <QPalette>

#include <optional>
#include <string>

class QWidget;

// Applies one shared property; returns false when name is none of them.
bool ReadControlProperty(QWidget& widget, QPalette::ColorRole colourRole, const std::string& name,
                         const FormValue& value);

// The stored TabOrder of a control, if the description gave one.
std::optional<int> StoredTabOrder(const QWidget& widget);
