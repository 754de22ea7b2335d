#pragma once
// The main form of the number-system converter: the user types an integer and
// picks a number system; the box then shows the same 32-bit integer in decimal
// (255) or in hexadecimal behind a "$" ($FF).

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Label.h"
#include "RadioGroup.h"

class TMainForm : public TForm {
public:
    TMainForm();

    TLabel* Label1 = nullptr;
    TEdit* InputValue = nullptr;
    TRadioGroup* Systems = nullptr;
    TButton* CmdEnd = nullptr;

    void CmdEndClick(TObject* Sender);
    void SystemsClick(TObject* Sender);
};

extern TMainForm* MainForm;

// Rewrites the text of MainForm's input box in the number system selected in
// its group: 0 decimal, 1 hexadecimal. Raises EConvertError when the text is no
// integer; does nothing while the box is empty, holds "$" or one blank alone, or
// no system is selected.
void ConvertInputValue();
