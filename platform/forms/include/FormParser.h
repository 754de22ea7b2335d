#pragma once
// Reading a form description: the text, embedded in each program, that describes
// its main window and the controls on it.
//
//     object Form1: TForm1
//       Caption = 'Μετατροπή θερμοκρασίας'
//       object CmdEnd: TButton
//         OnClick = CmdEndClick
//       end
//     end
//
// ParseFormDescription checks the text against the grammar and returns the tree
// of objects it describes (FormTree.h). It does not check that the classes and
// properties exist or that the values suit them: the form builder does that.
//
// The sources of the forms are written in the same dialect, with two things
// more, for whoever opens them: notes at the top, lines that start with "//",
// which the reader passes over, and binary data kept in data files, named where
// the data stands:
//
//     // The pictures are in Form1.Ring.hex.
//     object Form1: TForm1
//       object Image1: TImage
//         Picture.Data = {@Form1.Ring.hex}
//       end
//     end
//
// A data file holds hexadecimal text (Hex.h). The reader does not open files
// itself: the caller's DataFileReader is given the name as written and the
// place of its '{', and returns the bytes or throws. A program's embedded
// description has its data put in by the build (form_tool splice) and is read
// without one; a name of a data file then fails like any other stray character.
//
// Any fault in the text raises EReadError, whose message says where the fault is
// and what was expected there:
//     Error reading form: line 5, column 3: '=' expected but 'Caption' found

#include "Bytes.h"
#include "Exceptions.h"
#include "FormTree.h"

#include <functional>
#include <string>
#include <string_view>

using DataFileReader = std::function<Bytes(const std::string& name, SourcePosition where)>;

FormObject ParseFormDescription(std::string_view text, const DataFileReader& readDataFile = nullptr);
