#pragma once
// Writing a parsed form tree back as a form description, and comparing two trees.
// What the parser reads from the printed text is the same tree (SameFormTree),
// and printing that tree again gives the same text.
//
// The text is laid out as the programs' forms are: two blanks of indent for each
// level, one property to a line, a list one item to a line, binary data 32 bytes
// (64 hexadecimal digits) to a line below the property:
//
//     object Form1: TForm1
//       Caption = 'It''s'#13#10'ok'
//       Items.Strings = (
//         'one'
//         'two')
//       object Image1: TImage
//         Picture.Data = {
//           055449636F6E...
//           FFFFFFFF}
//       end
//     end
//
// Each value has its plainest spelling: integers in decimal, strings as quoted
// pieces with control characters as #codes, never joined with '+'. Positions are
// not part of the comparison: the printed text lays the tree out anew.

#include "FormTree.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

std::string PrintFormTree(const FormObject& object);

// The same names, classes, properties and values, in the same order.
bool SameFormTree(const FormObject& a, const FormObject& b);

// Binary data as a form holds it between its braces: 64 upper-case hexadecimal
// digits to a line, each line after indent, a line end between two lines and
// none after the last. No bytes give no text.
std::string PrintHexLines(std::span<const std::uint8_t> bytes, std::string_view indent);
