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
// Any fault in the text raises EReadError, whose message says where the fault is
// and what was expected there:
//     Error reading form: line 5, column 3: '=' expected but 'Caption' found

#include "Exceptions.h"
#include "FormTree.h"

#include <string_view>

FormObject ParseFormDescription(std::string_view text);
