#pragma once
// What the music-piece player's widget tests do as its user, with real key and
// mouse events.

#include <QString>

class QWidget;
class TForm1;

// Picks a piece as a user does: opens the list with Alt+Down, moves to the item
// with the arrow keys and takes it with Enter.
void SelectPiece(TForm1& form, int index);

// Clicks button and returns the text of the error box that appeared, "" for
// none. A box must be captioned with the application's title and bear the stop
// icon.
QString ClickAndReadBox(QWidget* button);
