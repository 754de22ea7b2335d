#pragma once
// The form reader: builds a form from its stored description.
//
// It reads the description named by the form class, parses it (FormParser.h),
// creates each control by its class name, which must be the class of one of the
// form class's fields (FormClass.h), with the stored properties (properties not
// stored keep the controls' defaults), stores each control in the form's field
// of the same name and binds each event, such as OnClick, to the form's handler
// of that name. Then it arranges the tab order and gives the keyboard focus to the
// first control in it. Last, it names the edit and combo boxes by their labels for
// screen readers (ScreenReader.h).
//
// Anything that does not fit fails with EReadError, naming the object, the
// property and the line:
//     Error reading Celcius.Colour: Property Colour does not exist (line 24)
// An error raised by a control while it takes a value keeps its own message:
//     Error reading OleCanyon.Data: Invalid stream format

#include "FormClass.h"

class TForm;

void ReadForm(TForm& form, const FormClass& formClass);
