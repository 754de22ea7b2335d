#pragma once
// Writing a parsed form tree back as a form description, and comparing two trees.
// What the parser reads from the printed text is the same tree (SameFormTree),
// and printing that tree again gives the same text.
//
// The text is laid out as the programs' forms are: two blanks of indent for each
// level, one property to a line, a list one item to a line, binary data 32 bytes
// (64 hexadecimal digits, PrintHexLines of Hex.h) to a line below the property:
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

#include <string>

std::string PrintFormTree(const FormObject& object);

// The same names, classes, properties and values, in the same order.
bool SameFormTree(const FormObject& a, const FormObject& b);

