#pragma once
// Helpers for widget tests that drive real widgets with key and mouse events.

#include <QMessageBox>
#include <QPoint>
#include <QRect>
#include <QString>

#include <functional>
#include <initializer_list>
#include <optional>
#include <ostream>

class ErrorBox;
class QWidget;

// Lets GoogleTest print QStrings as text.
void PrintTo(const QString& text, std::ostream* out);

// Switches the user's regional settings to those of locale ("el_GR.UTF-8") and
// announces the change, as the desktop does when the user picks other settings.
void UseRegionalSettings(const char* locale);
// The switch itself, where each platform keeps the settings: UsersLocale_linux.cpp
// and UsersLocale_windows.cpp.
void ChooseUsersLocale(const char* locale);

// Types text into widget one character at a time, as a user would; works for
// Greek letters too. A character beyond the 16-bit range, such as an emoji, comes
// whole in one key event, as a keyboard or an input method sends it.
void TypeText(QWidget* widget, const QString& text);

// Drags text from another program onto widget and drops it at place (in the
// widget's coordinates), with the toolkit's own events: the drag enters, moves
// over the widget and drops. Returns whether the widget took the drop.
bool DropText(QWidget* widget, const QString& text, QPoint place);

// What an error box showed.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    Qt::WindowModality modality = Qt::NonModal;
};

// The toolkit's message-box icon that an error box shows, told from its pixels:
// the icon as painted on the screen against each of the toolkit's four icons
// painted in its place; NoIcon when it is none of them.
QMessageBox::Icon ShownIcon(ErrorBox& box);

// Runs action and returns the error box it opened, if any: the box is read, handed
// to whileOpen when one is given, and then closed with its OK button, as a user would.
std::optional<ShownBox> CaptureMessageBox(const std::function<void()>& action,
                                          const std::function<void(ErrorBox& box)>& whileOpen = {});

// Checks that an open error box lies on its screen, no wider than two thirds of
// it, and that every line of what it shows can be seen: none runs past the right
// edge, and what does not fit below can be scrolled to.
void ExpectWholeTextVisible(ErrorBox& box);

// A control and the place the form description gives it.
struct Placed {
    QWidget* widget;
    QRect geometry;
};

// Checks that each control is shown at its stored place and size.
void ExpectShownAtStoredPlaces(std::initializer_list<Placed> controls);
