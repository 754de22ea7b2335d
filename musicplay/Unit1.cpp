#include "Unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1()
{
    ReadDescription({
        "TForm1",
        ":/Form1.form",
        {
            Field("OleSolvane", &TForm1::OleSolvane),
            Field("OleCanyon", &TForm1::OleCanyon),
            Field("OleTrelisk", &TForm1::OleTrelisk),
            Field("ComboBox1", &TForm1::ComboBox1),
            Field("cbListen", &TForm1::cbListen),
            Field("cbStop", &TForm1::cbStop),
            Field("cbEnd", &TForm1::cbEnd),
            Field("Label1", &TForm1::Label1),
        },
        {
            Method("cbEndClick", &TForm1::cbEndClick),
            Method("cbListenClick", &TForm1::cbListenClick),
            Method("cbStopClick", &TForm1::cbStopClick),
        },
    });
}

void TForm1::cbEndClick(TObject* /*Sender*/)
{
    Close();
}

void TForm1::cbListenClick(TObject* /*Sender*/)
{
    // Three separate tests, each on a fresh reading of the selection: -1 (nothing
    // selected, or typed text) matches none of them.
    if (ComboBox1->ItemIndex() == 0)
        OleSolvane->DoVerb(TOleContainer::ovPrimary);
    if (ComboBox1->ItemIndex() == 1)
        OleCanyon->DoVerb(TOleContainer::ovPrimary);
    if (ComboBox1->ItemIndex() == 2)
        OleTrelisk->DoVerb(TOleContainer::ovPrimary);
}

void TForm1::cbStopClick(TObject* /*Sender*/)
{
    // An error in one close ends the handler: the containers after it stay as
    // they are until the next click.
    OleSolvane->Close();
    OleCanyon->Close();
    OleTrelisk->Close();
}
