#pragma once
// Reading stored property values: each function checks the kind of the value and
// its range and returns it in the type the control needs, or throws EPropertyError.
//
//     Left = 104            ReadInteger      104
//     ReadOnly = True       ReadBoolean      true
//     Caption = 'Εξοδος'    ReadString       "Εξοδος"
//     Color = clYellow      ReadColor        yellow
//     Font.Style = [fsBold] ReadFontProperty sets the weight of a font

#include "Exceptions.h"
#include "FormTree.h"

#include <QColor>
#include <QFont>

#include <string>

// A stored property that the reader cannot apply: an unknown name or an unfit value.
// The form reader adds the object, the property and the line to the message.
class EPropertyError : public EReadError {
public:
    using EReadError::EReadError;
};

int ReadInteger(const FormValue& value);
int ReadNonNegativeInteger(const FormValue& value); // a TabOrder or a MaxLength

// Positions and sizes keep to the range of a 16-bit screen coordinate, which is
// also the largest window the X protocol can describe. Far beyond it the toolkit's
// own arithmetic overflows while it paints, so a description that asks for more
// fails to load instead.
constexpr int kSmallestCoordinate = -32768;
constexpr int kLargestCoordinate = 32767;
int ReadCoordinate(const FormValue& value); // a Left or a Top
int ReadSize(const FormValue& value);       // a Width or a Height: 0 and up
bool ReadBoolean(const FormValue& value);
std::string ReadString(const FormValue& value);
QColor ReadColor(const FormValue& value);

// Sets one of "Font.Name", "Font.Height", "Font.Style", "Font.Charset" on font;
// "Font.Color" is a colour and is left to the caller. Returns false for any other name.
bool ReadFontProperty(QFont& font, const std::string& name, const FormValue& value);

// The face that stands in for a font name of the layouts, such as "MS Sans Serif".
QString FontFace(const std::string& storedName);

[[noreturn]] void ThrowUnknownProperty(const std::string& name);
