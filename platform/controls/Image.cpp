#include "Image.h"

#include "PictureData.h"
#include "PictureImage.h"
#include "PropertyValues.h"

#include <QPainter>

#include <utility>
#include <vector>

namespace {

QImage DecodePicture(const Bytes& bytes)
{
    try {
        return PictureImage(ReadPictureData(bytes));
    } catch (const EReadError& error) {
        // The stored bytes are at fault: report it as a fault of the description.
        throw EPropertyError(error.Message());
    }
}

// A form may store one picture many times over (projectile's twelve rings): a
// picture whose bytes equal those of the one read before shares its decoded
// image, which the toolkit copies only when one of them is drawn on.
QImage ReadPicture(const FormValue& value)
{
    static Bytes lastBytes;
    static QImage lastPicture;

    if (value.kind != FormValue::Kind::Binary)
        throw EPropertyError("Invalid property value");
    if (lastPicture.isNull() || value.bytes != lastBytes) {
        QImage picture = DecodePicture(value.bytes);
        lastBytes = value.bytes;
        lastPicture = std::move(picture);
    }
    return lastPicture;
}

} // namespace

// The image's widget, which draws the picture.
class TImage::Canvas : public QWidget {
public:
    Canvas(const TImage& image, QWidget* parent) : QWidget(parent), image_(image) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        // No smooth scaling: at a scale factor of 2 each picture pixel becomes 2 x 2
        // screen pixels of the same colour.
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(0, 0, image_.picture_);
    }

private:
    const TImage& image_;
};

TImage::TImage(QWidget* parent) : TWidgetControl(new Canvas(*this, parent))
{
    widget_->setFocusPolicy(Qt::NoFocus);
}

std::optional<QColor> TImage::DrawnColour() const
{
    std::optional<QRgb> ink;
    bool transparent = false;
    for (int y = 0; y < picture_.height(); ++y) {
        for (int x = 0; x < picture_.width(); ++x) {
            const QRgb pixel = picture_.pixel(x, y);
            if (qAlpha(pixel) == 0)
                transparent = true;
            else if (!ink)
                ink = qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel));
            else if (*ink != qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)))
                return std::nullopt;
        }
    }
    if (!ink || !transparent)
        return std::nullopt;
    return QColor(*ink);
}

void TImage::ReadProperty(const std::string& name, const FormValue& value)
{
    if (name == "Picture.Data") {
        picture_ = ReadPicture(value);
        widget_->update();
    } else if (!ReadSharedProperty(*widget_, QPalette::Window, name, value)) {
        ThrowUnknownProperty(name);
    }
}
