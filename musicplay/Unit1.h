#pragma once
// The main form of the music-piece player: the user picks a piece from the list
// and presses "Play" to hear it, "Stop" to stop every piece, "End" to quit.
//
// Each piece is an OLE link to a media file, held by an invisible container that
// loads it from the form description at start-up. Playing a piece asks its link
// for its primary verb; the application registered for the file type plays it.

#include "Button.h"
#include "ComboBox.h"
#include "Form.h"
#include "Label.h"
#include "OleContainer.h"

class TForm1 : public TForm {
public:
    TForm1();

    TOleContainer* OleSolvane = nullptr;
    TOleContainer* OleCanyon = nullptr;
    TOleContainer* OleTrelisk = nullptr;
    TComboBox* ComboBox1 = nullptr;
    TButton* cbListen = nullptr;
    TButton* cbStop = nullptr;
    TButton* cbEnd = nullptr;
    TLabel* Label1 = nullptr;

    void cbEndClick(TObject* Sender);
    void cbListenClick(TObject* Sender);
    void cbStopClick(TObject* Sender);
};

extern TForm1* Form1;
