#include "PropertyValues.h"

#include <QApplication>
#include <QPalette>

#include <limits>
#include <map>

namespace {

[[noreturn]] void ThrowInvalidValue()
{
    throw EPropertyError("Invalid property value");
}

bool SameText(const std::string& a, const char* b)
{
    return QString::fromStdString(a).compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

} // namespace

void ThrowUnknownProperty(const std::string& name)
{
    throw EPropertyError("Property " + name + " does not exist");
}

// The stored number, when it lies from low to high. It is compared while still
// 64 bits wide, so that no stored number can overflow on its way to an int.
int ReadIntegerInRange(const FormValue& value, int low, int high)
{
    if (value.kind != FormValue::Kind::Integer || value.integer < low || value.integer > high)
        ThrowInvalidValue();
    return static_cast<int>(value.integer);
}

int ReadInteger(const FormValue& value)
{
    return ReadIntegerInRange(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
}

int ReadNonNegativeInteger(const FormValue& value)
{
    return ReadIntegerInRange(value, 0, std::numeric_limits<int>::max());
}

int ReadCoordinate(const FormValue& value)
{
    return ReadIntegerInRange(value, kSmallestCoordinate, kLargestCoordinate);
}

int ReadSize(const FormValue& value)
{
    return ReadIntegerInRange(value, 0, kLargestCoordinate);
}

bool ReadBoolean(const FormValue& value)
{
    if (value.kind == FormValue::Kind::Identifier && SameText(value.text, "True"))
        return true;
    if (value.kind == FormValue::Kind::Identifier && SameText(value.text, "False"))
        return false;
    ThrowInvalidValue();
}

std::string ReadString(const FormValue& value)
{
    if (value.kind != FormValue::Kind::String)
        ThrowInvalidValue();
    return value.text;
}

QColor ReadColor(const FormValue& value)
{
    // A colour is a named constant, or a number 0x00BBGGRR (blue in the high byte).
    if (value.kind == FormValue::Kind::Integer) {
        if (value.integer < 0 || value.integer > 0xFFFFFF)
            ThrowInvalidValue();
        const int bgr = static_cast<int>(value.integer);
        return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    }
    if (value.kind != FormValue::Kind::Identifier)
        ThrowInvalidValue();

    // The system colours follow the desktop's palette; the others are fixed.
    const QPalette system = QApplication::palette();
    const std::map<std::string, QColor> colours = {
        {"clBtnFace", system.color(QPalette::Window)},
        {"clWindow", system.color(QPalette::Base)},
        {"clWindowText", system.color(QPalette::WindowText)},
        {"clBlack", QColor(0, 0, 0)},
        {"clWhite", QColor(255, 255, 255)},
        {"clYellow", QColor(255, 255, 0)},
    };
    const auto colour = colours.find(value.text);
    if (colour == colours.end())
        ThrowInvalidValue();
    return colour->second;
}

QString FontFace(const std::string& storedName)
{
    // The layouts were drawn with a small bitmap face. Liberation Sans has Greek
    // letters and is narrow enough for the captions to fit their stored boxes.
    if (storedName == "MS Sans Serif")
        return QStringLiteral("Liberation Sans");
    return QString::fromStdString(storedName);
}

bool ReadFontProperty(QFont& font, const std::string& name, const FormValue& value)
{
    if (name == "Font.Name") {
        font.setFamily(FontFace(ReadString(value)));
    } else if (name == "Font.Height") {
        // A negative height is the character height in pixels without the space
        // above it; a positive one the whole line. Both map to the pixel size,
        // which has the bounds of a size: -11 and 11 both give 11 pixels.
        const int height = ReadIntegerInRange(value, -kLargestCoordinate, kLargestCoordinate);
        if (height == 0)
            ThrowInvalidValue();
        font.setPixelSize(height < 0 ? -height : height);
    } else if (name == "Font.Style") {
        if (value.kind != FormValue::Kind::Set)
            ThrowInvalidValue();
        font.setBold(false);
        font.setItalic(false);
        font.setUnderline(false);
        font.setStrikeOut(false);
        for (const std::string& style : value.names) {
            if (style == "fsBold")
                font.setBold(true);
            else if (style == "fsItalic")
                font.setItalic(true);
            else if (style == "fsUnderline")
                font.setUnderline(true);
            else if (style == "fsStrikeOut")
                font.setStrikeOut(true);
            else
                ThrowInvalidValue();
        }
    } else if (name == "Font.Charset") {
        // Texts are Unicode here, so the character set only has to be a known one.
        if (value.kind != FormValue::Kind::Identifier || value.text != "DEFAULT_CHARSET")
            ThrowInvalidValue();
    } else {
        return false;
    }
    return true;
}
