#pragma once
// The parsed form description: a plain tree of objects, their stored properties
// and their children, with the place in the text where each one stood. The tree
// knows nothing of controls; the form builder turns it into them.
//
//     object Form1: TForm1              FormObject{name "Form1", className "TForm1"}
//       Caption = 'Hello'               FormProperty{"Caption", String "Hello"}
//       Font.Style = [fsBold]           FormProperty{"Font.Style", Set {"fsBold"}}
//       object CmdEnd: TButton          a child FormObject
//         OnClick = CmdEndClick         FormProperty{"OnClick", Identifier "CmdEndClick"}
//       end
//     end

#include "Bytes.h"

#include <cstdint>
#include <string>
#include <vector>

struct SourcePosition {
    int line = 0;   // 1-based
    int column = 0; // 1-based, counted in bytes

    bool operator==(const SourcePosition&) const = default;
};

struct FormValue {
    enum class Kind { Integer, String, Identifier, Set, List, Binary };

    Kind kind = Kind::Integer;
    std::int64_t integer = 0;          // Integer
    std::string text;                  // String (UTF-8) or Identifier
    std::vector<std::string> names;    // Set: the identifiers between [ and ]
    std::vector<FormValue> items;      // List: the values between ( and )
    Bytes bytes;                       // Binary: the bytes between { and }, or of the data file
    SourcePosition position;           // where the value starts
};

struct FormProperty {
    std::string name;                  // may be dotted: "Font.Height"
    FormValue value;
    SourcePosition position;           // where the name starts
};

struct FormObject {
    std::string name;
    std::string className;
    std::vector<FormProperty> properties; // in stored order
    std::vector<FormObject> children;     // in stored order
    SourcePosition position;              // where "object" starts
};
