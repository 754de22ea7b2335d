#include "Unit1.h"

#include "Extended.h"
#include "FloatText.h"
#include "RegionalSettings.h"

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    ReadDescription({
        "TForm1",
        ":/Form1.form",
        {
            Field("Label1", &TForm1::Label1),
            Field("Celcius", &TForm1::Celcius),
            Field("Label2", &TForm1::Label2),
            Field("Fahrenheit", &TForm1::Fahrenheit),
            Field("CmdConvert", &TForm1::CmdConvert),
            Field("CmdEnd", &TForm1::CmdEnd),
        },
        {
            Method("CmdEndClick", &TForm1::CmdEndClick),
            Method("CmdConvertClick", &TForm1::CmdConvertClick),
        },
    });
}

void TForm1::CmdEndClick(TObject* /*Sender*/)
{
    Close();
}

void TForm1::CmdConvertClick(TObject* /*Sender*/)
{
    // Three operations, each rounded on its own: first times 9, then divided by 5,
    // then plus 32. (C * 1.8 + 32 would round differently: 1.8 has no exact binary value.)
    Extended C = ParseFloatText(Celcius->Text(), DecimalSeparator());
    Extended F = C * 9 / 5 + 32;
    Fahrenheit->SetText(FormatFloatText(F, DecimalSeparator()));
}
