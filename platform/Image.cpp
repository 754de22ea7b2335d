#include "Image.h"

#include "Control.h"
#include "PictureData.h"
#include "PictureImage.h"
#include "PropertyValues.h"

#include <QPainter>

namespace {

QImage ReadPicture(const FormValue& value)
{
    if (value.kind != FormValue::Kind::Binary)
        throw EPropertyError("Invalid property value");
    try {
        return PictureImage(ReadPictureData(value.bytes));
    } catch (const EReadError& error) {
        // The stored bytes are at fault: report it as a fault of the description.
        throw EPropertyError(error.Message());
    }
}

} // namespace

TImage::TImage(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void TImage::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Picture.Data") {
        picture_ = ReadPicture(value);
        update();
    } else if (!ReadControlProperty(*this, QPalette::Window, name, value)) {
        ThrowUnknownProperty(name);
    }
}

void TImage::paintEvent(QPaintEvent*)
{
    // No smooth scaling: at a scale factor of 2 each picture pixel becomes 2 x 2
    // screen pixels of the same colour.
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(0, 0, picture_);
}
