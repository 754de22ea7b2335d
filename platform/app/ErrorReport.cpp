#include "ErrorReport.h"

#include "ErrorBox.h"

#include <QApplication>
#include <QPointer>

#include <cstdio>

std::string WithFullStop(const std::string& message)
{
    const char fullStop = '.';
    // The bytes of a non-ASCII UTF-8 character are all 0x80 or above.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > fullStop)
        return message + fullStop;
    return message;
}

std::string StartupReportText(const std::string& className, const std::string& moduleName,
                              unsigned long long address, const std::string& message)
{
    char hexAddress[32];
    std::snprintf(hexAddress, sizeof hexAddress, "%08llX", address);
    return "Exception " + className + " in module " + moduleName + " at " + hexAddress + ".\n" +
           WithFullStop(message);
}

void ShowErrorBox(const std::string& caption, const std::string& text)
{
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();

    {
        ErrorBox box(QString::fromStdString(caption), QString::fromStdString(text), previouslyActive);
        box.exec();
    }

    if (previouslyActive)
        previouslyActive->activateWindow();
}
