#include "ReadableColours.h"

#include "Control.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

// The share of light of one sRGB channel, from 0 to 1, undoing its gamma.
double Linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) + 0.0722 * Linear(colour.blueF());
}

void SetRole(QWidget& widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(role, colour);
    widget.setPalette(palette);
}

// Each surface a widget paints and the text it writes on it.
struct SurfaceAndText {
    QPalette::ColorRole surface;
    QPalette::ColorRole text;
};
const SurfaceAndText kSurfacesAndTexts[] = {
    {QPalette::Window, QPalette::WindowText}, // a form, a label, a group
    {QPalette::Base, QPalette::Text},         // an edit box, a list
    {QPalette::Button, QPalette::ButtonText}, // a button
};

// The surfaces under the stored pictures and strips: a surface of the desktop's
// colour that one of them does not stand out from gives way.
void KeepPicturesVisible(QWidget& window, const QPalette& desktop)
{
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const TControl* control = FindControl(widget);
        QWidget* surface = widget->parentWidget();
        if (control == nullptr || surface == nullptr)
            continue;
        const std::optional<QColor> drawn = control->DrawnColour();
        const QColor around = surface->palette().color(QPalette::Window);
        if (drawn && around == desktop.color(QPalette::Window)) {
            SetRole(*surface, QPalette::Window, ContrastingColour(around, *drawn, kPictureContrast));
            surface->setAutoFillBackground(true);
        }
    }
}

// Every text of the desktop's colour on a surface that is not the desktop's.
// Each text colour is decided on the colours as read, and then set on its widget
// itself, so that what a parent is given does not reach a child that needs
// another.
void KeepTextsReadable(QWidget& window, const QPalette& desktop)
{
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);

    struct Decided {
        QWidget* widget;
        QPalette::ColorRole role;
        QColor colour;
    };
    std::vector<Decided> decided;
    for (QWidget* widget : widgets) {
        const QPalette& palette = widget->palette();
        for (const SurfaceAndText& pair : kSurfacesAndTexts) {
            const QColor surface = palette.color(pair.surface);
            const QColor text = palette.color(pair.text);
            const bool desktopsText = text == desktop.color(pair.text);
            const bool storedSurface = surface != desktop.color(pair.surface);
            decided.push_back({widget, pair.text,
                               desktopsText && storedSurface ? ContrastingColour(text, surface, kTextContrast) : text});
        }
    }
    for (const Decided& d : decided)
        SetRole(*d.widget, d.role, d.colour);
}

} // namespace

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double lighter = std::max(RelativeLuminance(a), RelativeLuminance(b));
    const double darker = std::min(RelativeLuminance(a), RelativeLuminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

QColor ContrastingColour(const QColor& desktops, const QColor& stored, double least)
{
    if (ContrastRatio(desktops, stored) >= least)
        return desktops;
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    return ContrastRatio(black, stored) >= ContrastRatio(white, stored) ? black : white;
}

void KeepColoursReadable(QWidget& window)
{
    const QPalette desktop = QApplication::palette();
    KeepPicturesVisible(window, desktop);
    KeepTextsReadable(window, desktop);
}
