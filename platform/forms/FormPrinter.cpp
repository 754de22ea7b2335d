#include "FormPrinter.h"

#include "Hex.h"

namespace {

// 'It''s'#13#10: quotes doubled, control characters written as codes.
std::string PrintString(const std::string& text)
{
    if (text.empty())
        return "''";
    std::string printed;
    bool inQuotes = false;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool control = byte < 0x20 || byte == 0x7F;
        if (control) {
            if (inQuotes)
                printed += '\'';
            inQuotes = false;
            printed += '#' + std::to_string(byte);
            continue;
        }
        if (!inQuotes)
            printed += '\'';
        inQuotes = true;
        printed += c == '\'' ? "''" : std::string(1, c);
    }
    if (inQuotes)
        printed += '\'';
    return printed;
}

// A value whose property stands at the given indent; lists and binary data go on
// over further lines, indented one step more.
std::string PrintValue(const FormValue& value, const std::string& indent)
{
    const std::string inner = indent + "  ";
    std::string printed;
    switch (value.kind) {
    case FormValue::Kind::Integer:
        return std::to_string(value.integer);
    case FormValue::Kind::Identifier:
        return value.text;
    case FormValue::Kind::String:
        return PrintString(value.text);
    case FormValue::Kind::Set:
        for (const std::string& name : value.names)
            printed += (printed.empty() ? "" : ", ") + name;
        return "[" + printed + "]";
    case FormValue::Kind::List:
        for (const FormValue& item : value.items)
            printed += "\n" + inner + PrintValue(item, inner);
        return "(" + printed + ")";
    case FormValue::Kind::Binary:
        if (value.bytes.empty())
            return "{}";
        return "{\n" + PrintHexLines(value.bytes, inner) + "}";
    }
    return printed;
}

std::string PrintObject(const FormObject& object, const std::string& indent)
{
    std::string printed = indent + "object " + object.name + ": " + object.className + "\n";
    const std::string inner = indent + "  ";
    for (const FormProperty& property : object.properties)
        printed += inner + property.name + " = " + PrintValue(property.value, inner) + "\n";
    for (const FormObject& child : object.children)
        printed += PrintObject(child, inner);
    return printed + indent + "end\n";
}

bool SameValue(const FormValue& a, const FormValue& b)
{
    if (a.kind != b.kind || a.integer != b.integer || a.text != b.text || a.names != b.names ||
        a.bytes != b.bytes || a.items.size() != b.items.size())
        return false;
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (!SameValue(a.items[i], b.items[i]))
            return false;
    return true;
}

} // namespace

std::string PrintFormTree(const FormObject& object)
{
    return PrintObject(object, "");
}

bool SameFormTree(const FormObject& a, const FormObject& b)
{
    if (a.name != b.name || a.className != b.className || a.properties.size() != b.properties.size() ||
        a.children.size() != b.children.size())
        return false;
    for (std::size_t i = 0; i < a.properties.size(); ++i)
        if (a.properties[i].name != b.properties[i].name || !SameValue(a.properties[i].value, b.properties[i].value))
            return false;
    for (std::size_t i = 0; i < a.children.size(); ++i)
        if (!SameFormTree(a.children[i], b.children[i]))
            return false;
    return true;
}
