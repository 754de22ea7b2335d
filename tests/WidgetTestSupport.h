#pragma once
// Helpers for widget tests that drive real widgets with key and mouse events.

#include <QMessageBox>
#include <QString>

#include <functional>
#include <optional>
#include <ostream>

class QWidget;

// Lets GoogleTest print QStrings as text.
void PrintTo(const QString& text, std::ostream* out);

// Switches the user's regional settings (sets LC_ALL to locale) and announces the
// change, as the desktop does when the user picks other settings.
void UseRegionalSettings(const char* locale);

// Types text into widget one character at a time, as a user would; works for
// Greek letters too.
void TypeText(QWidget* widget, const QString& text);

// What an error box showed.
struct ShownBox {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    Qt::WindowModality modality = Qt::NonModal;
};

// Runs action and returns the message box it opened, if any: the box is read and
// then closed with its OK button, as a user would.
std::optional<ShownBox> CaptureMessageBox(const std::function<void()>& action);
