#pragma once
// The main form of the temperature converter: the user types a temperature in
// degrees Celsius and presses "Μετατροπή"; the value in degrees Fahrenheit appears
// in the yellow box below.

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Label.h"

class TForm1 : public TForm {
public:
    TForm1();

    TLabel* Label1 = nullptr;
    TEdit* Celcius = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* Fahrenheit = nullptr;
    TButton* CmdConvert = nullptr;
    TButton* CmdEnd = nullptr;

    void CmdEndClick(TObject* Sender);
    void CmdConvertClick(TObject* Sender);
};

extern TForm1* Form1;
