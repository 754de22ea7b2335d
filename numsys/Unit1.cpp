#include "Unit1.h"

#include "IntegerText.h"

#include <string>

TMainForm* MainForm = nullptr;

TMainForm::TMainForm()
{
    ReadDescription({
        "TMainForm",
        ":/Form1.form",
        {
            Field("Label1", &TMainForm::Label1),
            Field("InputValue", &TMainForm::InputValue),
            Field("Systems", &TMainForm::Systems),
            Field("CmdEnd", &TMainForm::CmdEnd),
        },
        {
            Method("CmdEndClick", &TMainForm::CmdEndClick),
            Method("SystemsClick", &TMainForm::SystemsClick),
        },
    });
}

void TMainForm::CmdEndClick(TObject* /*Sender*/)
{
    Close();
}

void TMainForm::SystemsClick(TObject* /*Sender*/)
{
    ConvertInputValue();
}

void ConvertInputValue()
{
    const std::string text = MainForm->InputValue->Text();

    // A box that is empty, or holds only the start of a number, is left alone.
    if (text.empty())
        return;
    if (text == "$")
        return;
    if (text == " ")
        return;

    std::string result;
    switch (MainForm->Systems->ItemIndex()) {
    case 0: // decimal
        result = FormatIntegerText(ParseIntegerText(text));
        break;
    case 1: // hexadecimal
        result = "$" + FormatHexText(ParseIntegerText(text), 0);
        break;
    default: // no system selected yet
        return;
    }

    // Writing only a changed text keeps the caret, the selection and the undo
    // history of a box that already shows the result.
    if (result != text)
        MainForm->InputValue->SetText(result);
}
