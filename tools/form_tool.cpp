// Reads and edits form descriptions with the programs' own reader, for the build
// and the generators of stored data:
//
//     form_tool caption FORM
//         prints the Caption of the outermost object, in UTF-8: the menu entry's name
//     form_tool block FORM OBJECT.PROPERTY
//         prints the bytes of a binary property, 64 hexadecimal digits to a line
//     form_tool patch FORM OUT OBJECT.PROPERTY OFFSET HEXBYTES
//         writes FORM to OUT with the bytes of the binary property from OFFSET on
//         replaced by HEXBYTES, digit for digit: "patch ... Data 0 58" turns
//         the first byte into 58 and leaves every other byte of the text as it was
//     form_tool splice SOURCE OUT [DEPFILE]
//         writes the description whose source is SOURCE to OUT, with the binary
//         data that SOURCE keeps in data files, {@NAME}, put in (see Splice);
//         with DEPFILE, also the files it read, as a rule "OUT: SOURCE FILES..."
//         of make, for the build to know what OUT depends on, each file named
//         relative to the working folder
//
// A form is read as it is written (FormParser.h): a source with its notes and
// its data files, or a description as the build puts it together. The data
// files are those of the form's own folder. OBJECT is the name of any object of
// the form, the outermost one included; PROPERTY may be dotted
// (Image1.Picture.Data). Edits change the text only where the property's value
// stands, and the text written must read to the tree FORM read to, with that one
// value changed. OUT may be FORM itself.
//
// Any error is a message on stderr, and the exit code 1. An error at a place in a
// file names it as FILE:LINE:COLUMN, columns counted in bytes.

#include "FormParser.h"
#include "FormPrinter.h"
#include "Hex.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

class ToolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw ToolError("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& text)
{
    const std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty())
        std::filesystem::create_directories(parent);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!file.flush())
        throw ToolError("cannot write " + path);
}

// Lines end as the form lexer ends them: with LF, CR LF or a lone CR.

// Where the line after the one holding offset starts, or npos on the last line.
std::size_t NextLineStart(std::string_view text, std::size_t offset)
{
    const std::size_t end = text.find_first_of("\r\n", offset);
    if (end == std::string_view::npos)
        return end;
    return end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
}

// The line and column of a byte offset in text.
SourcePosition PositionOf(std::string_view text, std::size_t offset)
{
    SourcePosition position{1, 1};
    std::size_t lineStart = 0;
    for (std::size_t next = NextLineStart(text, 0); next <= offset; next = NextLineStart(text, next)) {
        ++position.line;
        lineStart = next;
    }
    position.column = static_cast<int>(offset - lineStart) + 1;
    return position;
}

// The byte offset in text of a place the parser noted.
std::size_t OffsetOf(std::string_view text, SourcePosition position)
{
    std::size_t offset = 0;
    for (int line = 1; line < position.line; ++line) {
        offset = NextLineStart(text, offset);
        if (offset == std::string_view::npos)
            throw ToolError("line " + std::to_string(position.line) + " is past the end of the text");
    }
    return offset + static_cast<std::size_t>(position.column - 1);
}

// "FILE:LINE:COLUMN", a place in the file at path.
std::string Place(const std::string& path, SourcePosition position)
{
    return path + ":" + std::to_string(position.line) + ":" + std::to_string(position.column);
}

// The place of offset in the file at path, whose text is text.
std::string PlaceIn(const std::string& path, std::string_view text, std::size_t offset)
{
    return Place(path, PositionOf(text, offset));
}

// Where hexadecimal digits come from, for a message: a file, whose messages name
// the place of the fault in it, or a text given whole, which they name alone.
struct HexSource {
    std::string name;
    bool isFile;
};

// Hexadecimal text (Hex.h) that must hold nothing else, in whole bytes.
Bytes DecodeHex(std::string_view digits, const HexSource& source)
{
    const auto fault = [&](std::size_t offset, const std::string& message) {
        return ToolError((source.isFile ? PlaceIn(source.name, digits, offset) : source.name) + ": " + message);
    };
    Bytes bytes;
    const HexText read = ReadHexText(digits, 0, bytes);
    if (read.end < digits.size())
        throw fault(read.end, "hexadecimal digits expected but '" + std::string(1, digits[read.end]) + "' found");
    if (read.digitCount % 2 != 0)
        throw fault(digits.find_last_not_of(" \t\r\n"), "an odd number of hexadecimal digits");
    return bytes;
}

// A name for a message, with its control characters written as \xHH.
std::string Shown(const std::string& name)
{
    std::string shown;
    for (const unsigned char c : name) {
        if (c < 0x20 || c == 0x7F) {
            const char digits[] = "0123456789ABCDEF";
            shown += std::string("\\x") + digits[c >> 4] + digits[c & 0x0F];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

// The data file that a form names, checked to be a plain file in the form's own
// folder: not a link, which could lead anywhere.
std::string DataFilePath(const std::filesystem::path& folder, const std::string& name, const std::string& where)
{
    // A control character (a NUL would end the name the system is given early,
    // naming another file) is in no name of a file beside the form either.
    const bool hasControl = std::any_of(name.begin(), name.end(),
                                        [](unsigned char c) { return c < 0x20 || c == 0x7F; });
    if (name.empty() || hasControl || name.find_first_of("/\\ ") != std::string::npos)
        throw ToolError(where + ": '" + Shown(name) + "' is no name of a file beside the form");
    const std::string path = (folder / name).string();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    if (error && error != std::errc::no_such_file_or_directory)
        throw ToolError(where + ": the block file " + path + " cannot be looked at: " + error.message());
    if (std::filesystem::is_symlink(status))
        throw ToolError(where + ": the block file " + path + " is a symbolic link, not a file beside the form");
    if (!std::filesystem::is_regular_file(status))
        throw ToolError(where + ": no block file " + path);
    return path;
}

// A data file as a form names it, {@NAME}, and what it holds.
struct DataFile {
    std::string path;
    SourcePosition where; // of the '{'
    Bytes bytes;
};

// The tree that the text of the form at path reads to, with the data files it
// names, in the order it names them.
FormObject ParseForm(const std::string& path, std::string_view text, std::vector<DataFile>& dataFiles)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    const DataFileReader readDataFile = [&](const std::string& name, SourcePosition where) {
        const std::string filePath = DataFilePath(folder, name, Place(path, where));
        dataFiles.push_back({filePath, where, DecodeHex(ReadFile(filePath), {filePath, true})});
        return dataFiles.back().bytes;
    };
    return ParseFormDescription(text, readDataFile);
}

// A form and the tree its text reads to.
struct Form {
    std::string path;
    std::string text;
    FormObject tree;
    std::vector<DataFile> dataFiles;
};

Form ReadForm(const std::string& path)
{
    Form form{path, ReadFile(path), {}, {}};
    try {
        form.tree = ParseForm(path, form.text, form.dataFiles);
    } catch (const EReadError& error) {
        throw ToolError(path + ": " + error.Message());
    }
    return form;
}

FormObject* FindObject(FormObject& object, std::string_view name)
{
    if (object.name == name)
        return &object;
    for (FormObject& child : object.children)
        if (FormObject* found = FindObject(child, name))
            return found;
    return nullptr;
}

// The binary property named "OBJECT.PROPERTY" in the tree.
FormProperty& BinaryProperty(Form& form, const std::string& name)
{
    const std::size_t dot = name.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
        throw ToolError("'" + name + "' names no property: OBJECT.PROPERTY expected");
    const std::string objectName = name.substr(0, dot);
    const std::string propertyName = name.substr(dot + 1);
    FormObject* object = FindObject(form.tree, objectName);
    if (object == nullptr)
        throw ToolError(form.path + ": no object " + objectName);
    for (FormProperty& property : object->properties) {
        if (property.name != propertyName)
            continue;
        if (property.value.kind != FormValue::Kind::Binary)
            throw ToolError(form.path + ": " + name + " is not binary data");
        return property;
    }
    throw ToolError(form.path + ": " + objectName + " has no " + propertyName);
}

// Writes the edited text of form after checking that it reads to the expected
// tree, with the data files of the form's folder.
void WriteEdited(const Form& form, const std::string& out, const std::string& text, const FormObject& expected)
{
    FormObject written;
    std::vector<DataFile> dataFiles;
    try {
        written = ParseForm(form.path, text, dataFiles);
    } catch (const EReadError& error) {
        throw ToolError("the edited text does not read: " + error.Message());
    }
    if (!SameFormTree(written, expected))
        throw ToolError("the edited text reads to another tree");
    WriteFile(out, text);
}

std::size_t ParseOffset(const std::string& text)
{
    std::size_t offset = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), offset);
    if (error != std::errc() || end != text.data() + text.size())
        throw ToolError("'" + text + "' is no byte offset");
    return offset;
}

int Caption(const std::vector<std::string>& args)
{
    Form form = ReadForm(args[0]);
    for (const FormProperty& property : form.tree.properties) {
        if (property.name != "Caption")
            continue;
        if (property.value.kind != FormValue::Kind::String)
            throw ToolError(form.path + ": the Caption of " + form.tree.name + " is not a string");
        std::cout << property.value.text << '\n';
        return 0;
    }
    throw ToolError(form.path + ": " + form.tree.name + " has no Caption");
}

int Block(const std::vector<std::string>& args)
{
    Form form = ReadForm(args[0]);
    const Bytes& bytes = BinaryProperty(form, args[1]).value.bytes;
    if (!bytes.empty())
        std::cout << PrintHexLines(bytes, "") << '\n';
    return 0;
}

int Patch(const std::vector<std::string>& args)
{
    Form form = ReadForm(args[0]);
    FormProperty& property = BinaryProperty(form, args[2]);
    const std::size_t offset = ParseOffset(args[3]);
    const Bytes patch = DecodeHex(args[4], {"'" + args[4] + "'", false});
    Bytes& bytes = property.value.bytes;
    if (patch.empty())
        throw ToolError("no bytes to write");
    for (const DataFile& file : form.dataFiles)
        if (file.where == property.value.position)
            throw ToolError(form.path + ": " + args[2] + " is kept in " + file.path + ", not in the form");
    if (offset > bytes.size() || patch.size() > bytes.size() - offset)
        throw ToolError(form.path + ": " + args[2] + " holds " + std::to_string(bytes.size()) +
                        " bytes, so " + std::to_string(patch.size()) + " from offset " +
                        std::to_string(offset) + " do not fit");

    // Digit by digit from the '{' on: whitespace may stand anywhere between them.
    std::string text = form.text;
    const std::size_t firstDigit = 2 * offset;
    const std::size_t endDigit = 2 * (offset + patch.size());
    std::size_t digit = 0;
    for (std::size_t at = OffsetOf(text, property.value.position) + 1; digit < endDigit; ++at) {
        if (HexDigitValue(text[at]) < 0)
            continue;
        if (digit >= firstDigit) {
            const std::uint8_t byte = patch[(digit - firstDigit) / 2];
            text[at] = HexDigit(digit % 2 == 0 ? byte >> 4 : byte & 0x0F);
        }
        ++digit;
    }
    std::copy(patch.begin(), patch.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
    WriteEdited(form, args[1], text, form.tree);
    return 0;
}

// A file name as a rule of make names it, relative to the working folder: a
// blank, '#' and '$' escaped. The build runs the splice at the top of its tree,
// against which Ninja reads the depfile's names and names the splice's output.
// Ninja ends a name in a depfile at an apostrophe, ';', '&', '*' or a tab,
// however escaped; a relative name climbs only as far as it must, so that a
// folder above the trees named with one ("Ann's work") is no part of it.
std::string MakeWord(const std::string& path)
{
    const std::string relative =
        std::filesystem::path(path).lexically_proximate(std::filesystem::current_path()).string();
    std::string word;
    for (const char c : relative) {
        if (c == ' ' || c == '#')
            word += '\\';
        if (c == '$')
            word += '$';
        word += c;
    }
    return word;
}

// The source of a description with its binary data kept apart: where the data
// stands, the name of a data file beside the source, "{@NAME}". The splice puts
// each file's bytes in, laid out as the forms lay out binary data, and leaves
// out the notes at the top:
//
//     // The pictures are in Form1.Ring.hex.      (left out)
//     object Form1: TForm1                     object Form1: TForm1
//       object Image1: TImage                    object Image1: TImage
//         Picture.Data = {@Form1.Ring.hex}         Picture.Data = {
//       end                                          055449636F6E...
//     end                                            FFFFFFFF}
//                                                  end
//                                                end
int Splice(const std::vector<std::string>& args)
{
    const Form form = ReadForm(args[0]);
    const std::string& source = form.text;
    // The description itself starts with its outermost object, after the notes.
    std::size_t copied = OffsetOf(source, form.tree.position);
    std::string text;
    std::vector<std::string> paths;
    for (const DataFile& file : form.dataFiles) {
        const std::size_t at = OffsetOf(source, file.where);
        const std::size_t lineStart = source.find_last_of("\r\n", at) + 1; // npos + 1 is 0
        const std::size_t indentEnd = source.find_first_not_of(" \t", lineStart);
        const std::string indent = source.substr(lineStart, indentEnd - lineStart) + "  ";
        text += source.substr(copied, at - copied);
        text += file.bytes.empty() ? "{}" : "{\n" + PrintHexLines(file.bytes, indent) + "}";
        copied = source.find('}', at) + 1;
        if (std::find(paths.begin(), paths.end(), file.path) == paths.end())
            paths.push_back(file.path);
    }
    text += source.substr(copied);
    WriteEdited(form, args[1], text, form.tree);
    if (args.size() == 3) {
        std::string rule = MakeWord(args[1]) + ": " + MakeWord(form.path);
        for (const std::string& path : paths)
            rule += " " + MakeWord(path);
        WriteFile(args[2], rule + "\n");
    }
    return 0;
}

struct Command {
    const char* name;
    const char* arguments;
    std::size_t argumentCount;
    std::size_t optionalCount; // the last ones of the arguments, which may be left out
    int (*run)(const std::vector<std::string>& args);
};

const Command commands[] = {
    {"caption", "FORM", 1, 0, Caption},
    {"block", "FORM OBJECT.PROPERTY", 2, 0, Block},
    {"patch", "FORM OUT OBJECT.PROPERTY OFFSET HEXBYTES", 5, 0, Patch},
    {"splice", "SOURCE OUT [DEPFILE]", 3, 1, Splice},
};

std::string Usage()
{
    std::string usage = "usage:";
    for (const Command& command : commands)
        usage += std::string("\n  form_tool ") + command.name + " " + command.arguments;
    return usage;
}

} // namespace

int main(int argc, char* argv[])
{
    const std::vector<std::string> words(argv + 1, argv + argc);
    for (const Command& command : commands) {
        if (words.empty() || words[0] != command.name)
            continue;
        const std::vector<std::string> args(words.begin() + 1, words.end());
        if (args.size() > command.argumentCount || args.size() < command.argumentCount - command.optionalCount) {
            std::cerr << "form_tool " << command.name << ": " << command.arguments << " expected\n";
            return 1;
        }
        try {
            return command.run(args);
        } catch (const ToolError& error) {
            std::cerr << "form_tool " << command.name << ": " << error.what() << '\n';
        } catch (const std::filesystem::filesystem_error& error) {
            std::cerr << "form_tool " << command.name << ": " << error.what() << '\n';
        }
        return 1;
    }
    std::cerr << Usage() << '\n';
    return 1;
}
