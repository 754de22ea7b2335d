#pragma once
// Colours that stay readable under any desktop theme. A form mixes two kinds of
// colour: those it stores itself (clYellow, clBlack, a picture's pixels), which
// look the same on every desktop, and the desktop's own (clBtnFace,
// clWindowText), which follow its theme, a dark one too. The desktop's colours
// are made to be read on one another; a stored one may meet a desktop's that it
// does not contrast with: the yellow result box with a dark theme's light text,
// the black rings on a dark theme's form. The rule:
//
//     Where a colour of the desktop's meets a stored one and the two contrast
//     less than they must, the desktop's gives way to black or white, whichever
//     contrasts more with the stored one. A text must contrast 4.5:1 with what it
//     is drawn on, a picture or a coloured strip 3:1 with the surface around it.
//
// So the stored colours stay as they are, and so do the desktop's where the form
// uses them alone.

#include <QColor>

class QWidget;

constexpr double kTextContrast = 4.5;
constexpr double kPictureContrast = 3.0;

// The contrast of two colours as the accessibility guidelines measure it, from
// their relative luminance: 1 for two equal colours, 21 for black and white.
double ContrastRatio(const QColor& a, const QColor& b);

// The desktop's colour desktops where it contrasts at least least with stored,
// otherwise black or white, whichever contrasts more with stored.
QColor ContrastingColour(const QColor& desktops, const QColor& stored, double least);

// Applies the rule to a form's window and everything on it, once its
// description has been read: first the surfaces of the desktop's colour under
// stored pictures and strips, then every text.
void KeepColoursReadable(QWidget& window);
