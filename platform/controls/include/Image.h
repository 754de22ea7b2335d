#pragma once
// TImage: a picture on the form. Stored properties: Left, Top, Width, Height,
// Visible, and Picture.Data, the picture itself (PictureData.h).
//
// The picture is drawn at its own size at the top-left corner of the control;
// what it does not cover, and its transparent pixels, show the parent behind it.
// On a screen with a higher scale factor the picture grows with the form, each of
// its pixels becoming a block of whole screen pixels, so its edges stay sharp.
// An image never takes the focus.

#include "Control.h"

#include <QImage>
#include <QWidget>

class TImage : public TWidgetControl<QWidget> {
public:
    explicit TImage(QWidget* parent);

    static constexpr const char* kClassName = "TImage";
    void ReadProperty(const std::string& name, const FormValue& value) override;

    // Whether the image is shown once its form is. Setting it only schedules the
    // drawing: the picture appears with the form's next repaint.
    bool Visible() const { return !widget_->isHidden(); }
    void SetVisible(bool visible) { widget_->setVisible(visible); }

    const QImage& Picture() const { return picture_; }

    // A line drawing, pixels of one colour among transparent ones (projectile's
    // rings), draws that colour on its parent. A picture of more colours, or
    // without transparent pixels, is its own background and draws none.
    std::optional<QColor> DrawnColour() const override;

private:
    class Canvas;

    QImage picture_;
};
