#pragma once
// Writes a parsed form tree back as a form description, and compares two trees.
// The fuzz targets use both: a description that reads without error must print
// back to text that reads to the same tree.
//
// The text is the plainest spelling of each value: integers in decimal, strings
// as quoted pieces with control characters as #codes ('a'#9'b'), binary data as
// one run of hexadecimal digits. Positions are not part of the comparison: the
// printed text lays the tree out anew.

#include "FormTree.h"

#include <string>

std::string PrintFormTree(const FormObject& object);

// The same names, classes, properties and values, in the same order.
bool SameFormTree(const FormObject& a, const FormObject& b);
