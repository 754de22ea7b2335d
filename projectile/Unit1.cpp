#include "Unit1.h"

#include "Extended.h"
#include "FloatText.h"
#include "RegionalSettings.h"
#include "Trigonometry.h"

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    ReadDescription({
        "TForm1",
        ":/Form1.form",
        {
            Field("Image1", &TForm1::Image1),
            Field("Image2", &TForm1::Image2),
            Field("Image3", &TForm1::Image3),
            Field("Image4", &TForm1::Image4),
            Field("Image5", &TForm1::Image5),
            Field("Image6", &TForm1::Image6),
            Field("Image7", &TForm1::Image7),
            Field("Image8", &TForm1::Image8),
            Field("Image9", &TForm1::Image9),
            Field("Image10", &TForm1::Image10),
            Field("Image11", &TForm1::Image11),
            Field("Image12", &TForm1::Image12),
            Field("Label1", &TForm1::Label1),
            Field("TxtSpeed", &TForm1::TxtSpeed),
            Field("Label2", &TForm1::Label2),
            Field("TxtAngle", &TForm1::TxtAngle),
            Field("Label3", &TForm1::Label3),
            Field("TxtVel", &TForm1::TxtVel),
            Field("CmdStart", &TForm1::CmdStart),
            Field("CmdEnd", &TForm1::CmdEnd),
            Field("Panel1", &TForm1::Panel1),
            Field("Panel2", &TForm1::Panel2),
            Field("Panel3", &TForm1::Panel3),
        },
        {
            Method("CmdEndClick", &TForm1::CmdEndClick),
            Method("CmdStartClick", &TForm1::CmdStartClick),
        },
    });
}

void TForm1::CmdEndClick(TObject* /*Sender*/)
{
    Close();
}

void TForm1::CmdStartClick(TObject* /*Sender*/)
{
    // The angle and the two components are doubles: each store rounds the extended
    // result to double, and ToDouble raises EOverflow when it does not fit. The
    // speed and the range stay in extended precision. (The f on 4.0f, 180.0f and
    // 2.0f marks single-precision constants; all three are exact in any precision.)
    double angle = ToDouble(ParseFloatText(TxtAngle->Text(), DecimalSeparator()));
    // Degrees to radians, with pi/4 from the arctangent of 1, in this order.
    angle = ToDouble(ArcTan(1.0L) * angle * 4.0f / 180.0f);
    double vx = ToDouble(ParseFloatText(TxtSpeed->Text(), DecimalSeparator()) * Cos(angle));
    double vy = ToDouble(ParseFloatText(TxtSpeed->Text(), DecimalSeparator()) * Sin(angle));
    // 9.81L is the extended number nearest to 9.81; the double 9.81 is another one.
    Extended range = Extended(2.0f) * vx * vy / 9.81L;
    TxtVel->SetText(FormatFloatText(range, DecimalSeparator()));

    // Only the Visible flags change here; all twelve pictures appear together when
    // the form repaints after the handler has returned.
    for (TImage* image : {Image1, Image2, Image3, Image4, Image5, Image6, Image7, Image8, Image9, Image10,
                          Image11, Image12})
        image->SetVisible(true);
}
