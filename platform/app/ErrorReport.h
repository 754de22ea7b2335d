#pragma once
// The two message boxes that report an error to the user.
//
// The default error report shows an error that escaped an event handler:
//     caption: the application title   text: the message, with a full stop added
// The start-up report shows an error that escaped while the main form was created:
//     caption: "Application Error"
//     text:    "Exception EReadError in module tempconv at 00001234.\n<message>."

#include <string>

// Appends a full stop unless the message is empty or its last character has a code
// of 46 (the full stop) or less in the Greek Windows code page. Every non-ASCII
// character counts as greater than 46, so "abc" and "λάθος" get a full stop,
// while "end." and "ends with a blank " stay as they are.
std::string WithFullStop(const std::string& message);

std::string StartupReportText(const std::string& className, const std::string& moduleName,
                              unsigned long long address, const std::string& message);

// Shows an application-modal box with the error icon and one OK button and waits
// until the user closes it. The box belongs to the window that was active before,
// and that window is active again afterwards.
void ShowErrorBox(const std::string& caption, const std::string& text);
