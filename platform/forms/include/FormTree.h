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

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// An allocator that leaves a new element unset, where std::allocator would set
// it to zero: the lexer sizes the buffer of a stored picture or link, tens of
// thousands of bytes, before it reads them, and then writes every byte it keeps.
template <typename T>
struct UnsetAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };

    UnsetAllocator() = default;
    template <typename U>
    UnsetAllocator(const UnsetAllocator<U>& /*other*/) noexcept {}

    template <typename U>
    void construct(U* place) noexcept
    {
        ::new (static_cast<void*>(place)) U;
    }
    template <typename U, typename... Arguments>
    void construct(U* place, Arguments&&... arguments)
    {
        ::new (static_cast<void*>(place)) U(std::forward<Arguments>(arguments)...);
    }
};

// The bytes of a binary value.
using FormBytes = std::vector<std::uint8_t, UnsetAllocator<std::uint8_t>>;

struct SourcePosition {
    int line = 0;   // 1-based
    int column = 0; // 1-based, counted in bytes
};

struct FormValue {
    enum class Kind { Integer, String, Identifier, Set, List, Binary };

    Kind kind = Kind::Integer;
    std::int64_t integer = 0;          // Integer
    std::string text;                  // String (UTF-8) or Identifier
    std::vector<std::string> names;    // Set: the identifiers between [ and ]
    std::vector<FormValue> items;      // List: the values between ( and )
    FormBytes bytes;                   // Binary: the bytes between { and }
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
