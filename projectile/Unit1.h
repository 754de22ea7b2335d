#pragma once
// The main form of the projectile demonstration: the user types a launch speed
// and a launch angle in degrees and presses "Εκτέλεση"; the horizontal range over
// level ground appears in the yellow box, and twelve small rings mark a
// trajectory over the stepped ground line. The trajectory is a fixed drawing: it
// is the same for every speed and angle.

#include "Button.h"
#include "Edit.h"
#include "Form.h"
#include "Image.h"
#include "Label.h"
#include "Panel.h"

class TForm1 : public TForm {
public:
    TForm1();

    TImage* Image1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Image4 = nullptr;
    TImage* Image5 = nullptr;
    TImage* Image6 = nullptr;
    TImage* Image7 = nullptr;
    TImage* Image8 = nullptr;
    TImage* Image9 = nullptr;
    TImage* Image10 = nullptr;
    TImage* Image11 = nullptr;
    TImage* Image12 = nullptr;
    TLabel* Label1 = nullptr;
    TEdit* TxtSpeed = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* TxtAngle = nullptr;
    TLabel* Label3 = nullptr;
    TEdit* TxtVel = nullptr;
    TButton* CmdStart = nullptr;
    TButton* CmdEnd = nullptr;
    TPanel* Panel1 = nullptr;
    TPanel* Panel2 = nullptr;
    TPanel* Panel3 = nullptr;

    void CmdEndClick(TObject* Sender);
    void CmdStartClick(TObject* Sender);
};

extern TForm1* Form1;
