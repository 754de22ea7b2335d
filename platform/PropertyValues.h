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
bool ReadBoolean(const FormValue& value);
std::string ReadString(const FormValue& value);
QColor ReadColor(const FormValue& value);

// Sets one of "Font.Name", "Font.Height", "Font.Style", "Font.Charset" on font;
// "Font.Color" is a colour and is left to the caller. Returns false for any other name.
bool ReadFontProperty(QFont& font, const std::string& name, const FormValue& value);

// The face that stands in for a font name of the layouts, such as "MS Sans Serif".
QString FontFace(const std::string& storedName);

[[noreturn]] void ThrowUnknownProperty(const std::string& name);
