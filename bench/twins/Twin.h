#pragma once
// What the hand-written twins of the programs share: the application-wide look
// the programs set up at start, the window's frame arithmetic, and the few lines
// that make a control at its place. Plain Qt only, as a programmer writing these
// windows by hand would write them.

#include <QFont>
#include <QRect>
#include <QString>

class QColor;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The style, the font and the window icon of every program.
void SetUpLikeThePrograms();

// The layouts' font, 11-pixel Liberation Sans, in bold.
QFont BoldFont();

// Puts the window at the layouts' place (192, 107) with the client area that an
// outer size of width by height leaves inside a 4-pixel border and a 19-pixel
// title bar.
void PlaceWindow(QWidget& window, int width, int height);

QLabel* AddLabel(QWidget& parent, const QString& text, const QRect& place, const QFont& font, bool wordWrap = false);
QLineEdit* AddEdit(QWidget& parent, const QRect& place);
QPushButton* AddButton(QWidget& parent, const QString& text, const QRect& place);
void SetBaseColour(QWidget& widget, const QColor& colour);
void SetWindowColour(QWidget& widget, const QColor& colour);
