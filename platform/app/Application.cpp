#include "Application.h"

#include "ErrorReport.h"
#include "Exceptions.h"
#include "PictureImage.h"
#include "ProcessPlatform.h"
#include "PropertyValues.h"
#include "RegionalSettings.h"
#include "ScreenReader.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>

namespace {

TApplication theApplication;

// The toolkit's application object, which reads the regional settings again
// whenever the toolkit announces a change of locale to it.
class Toolkit : public QApplication {
public:
    using QApplication::QApplication;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LocaleChange)
            ReadRegionalSettings();
        return QApplication::event(event);
    }
};

// The program icon MAINICON, an .ico file among the program's resources, read by
// the platform's reader of .ico files, the one that reads the forms' stored
// pictures (PictureData.h). The toolkit's reader would first load each of its
// image plug-ins, to ask it whether it reads the format: 2 M instructions at
// every start, more than the rest of the platform's start-up beside the
// description. A program built without the resource shows the desktop's default
// icon.
QIcon ProgramIcon()
{
    QFile file(QStringLiteral(":/MAINICON"));
    if (!file.open(QIODevice::ReadOnly))
        return QIcon();
    const QByteArray bytes = file.readAll();
    const std::span<const std::uint8_t> icon(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                             static_cast<std::size_t>(bytes.size()));
    return QIcon(QPixmap::fromImage(PictureImage(ReadIconFile(icon))));
}

// The message of an error. The platform's own errors carry it whole, a NUL
// included (the text of an edit box may hold one); what() ends at the first NUL.
std::string MessageOf(const std::exception& error)
{
    const auto* exception = dynamic_cast<const Exception*>(&error);
    return exception != nullptr ? exception->Message() : std::string(error.what());
}

// What the user's session offers the toolkit, read before the platform is
// chosen, and the program's name: what the message of a start without a display
// names.
struct SessionDisplays {
    std::string program;
    std::string chosen;
    std::string xDisplay;
    std::string waylandDisplay;
};
SessionDisplays session;
QtMessageHandler toolkitsMessageHandler = nullptr;

std::string Shown(const char* variable, const std::string& value)
{
    return std::string(variable) + (value.empty() ? " not set" : "=\"" + value + "\"");
}

// Passes the toolkit's messages on while it starts, but for a fatal one: the
// toolkit then opened no display (no X server or Wayland compositor answered,
// or the chosen platform would not start) and would abort, leaving a core dump.
// The program says so instead and ends with exit code 1, as after any failed
// start-up; nothing of it has run yet that needs an end.
void EndWithoutDisplay(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        if (toolkitsMessageHandler != nullptr)
            toolkitsMessageHandler(type, context, message);
        return;
    }
    std::fprintf(stderr, "%s: cannot open its window: no display answers (%s, %s, %s)\n", session.program.c_str(),
                 Shown("DISPLAY", session.xDisplay).c_str(), Shown("WAYLAND_DISPLAY", session.waylandDisplay).c_str(),
                 Shown("QT_QPA_PLATFORM", session.chosen).c_str());
    std::fflush(stderr);
    std::_Exit(1);
}

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

} // namespace

TApplication* const Application = &theApplication;

std::string DisplayPlatform(const char* chosen, const char* xDisplay)
{
    if (chosen != nullptr && *chosen != '\0')
        return chosen;
    if (xDisplay != nullptr && *xDisplay != '\0')
        return "xcb;wayland";
    return std::string();
}

std::string TitleFromExecutableName(const std::string& path)
{
    const QString fileName = QString::fromStdString(path).section('/', -1);
    const QString name = fileName.section('.', 0, 0);
    if (name.isEmpty())
        return std::string();
    return (name.left(1) + name.mid(1).toLower()).toStdString();
}

TApplication::TApplication()
{
    InstallControlHost(this);
}

// By now main has returned, and Run or Shutdown has destroyed the forms and the
// toolkit: the toolkit cannot be destroyed any later, since its own global
// objects are gone once main has returned, and its destructor needs them.
TApplication::~TApplication()
{
    if (finalize_ != nullptr)
        finalize_();
    InstallControlHost(nullptr);
}

void TApplication::Initialize(int& argc, char** argv, const TStartupWork& work)
{
    if (work.initialize())
        finalize_ = work.finalize;
    Initialize(argc, argv);
}

void TApplication::Initialize(int& argc, char** argv)
{
    session = {QString::fromLocal8Bit(argc > 0 ? argv[0] : "").section('/', -1).toStdString(),
               Variable("QT_QPA_PLATFORM"), Variable("DISPLAY"), Variable("WAYLAND_DISPLAY")};
    ChooseDisplayPlatform();
    toolkitsMessageHandler = qInstallMessageHandler(EndWithoutDisplay);
    toolkit_ = std::make_unique<Toolkit>(argc, argv);
    qInstallMessageHandler(toolkitsMessageHandler);
    // The main form's close ends the loop (TApplication::Run), not the last window.
    QApplication::setQuitOnLastWindowClosed(false);

    const QString executable = QCoreApplication::applicationFilePath();
    const QString fileName = QFileInfo(executable).fileName();
    moduleName_ = fileName.toStdString();
    title_ = TitleFromExecutableName(executable.toStdString());
    // The application name names the program to the desktop (its taskbar entry);
    // no display name is set, since the toolkit would append it to window titles.
    QCoreApplication::setApplicationName(QString::fromStdString(title_));
    // The name of the program's menu entry, by which a Wayland desktop pairs the
    // windows with the entry (their application id): the program's name, without
    // the ".exe" of Windows.
    QGuiApplication::setDesktopFileName(QStringLiteral(MENU_ENTRY_PREFIX) + QFileInfo(executable).baseName());
    QApplication::setWindowIcon(ProgramIcon());
    InstallScreenReaderRoles();

    // The controls look like those of the system the forms were drawn for: raised
    // buttons, sunken boxes, a group's caption in its frame. The toolkit's
    // "Windows" style draws them so, and with less work than its default style.
    QApplication::setStyle(QStringLiteral("Windows"));

    // The layouts' own face, "MS Sans Serif" of 11 pixels, is the default font as
    // well: controls are made in it before their stored font is read, and the error
    // box shows it, so that start-up loads no face that the forms do not use.
    QFont systemFont(FontFace("MS Sans Serif"));
    systemFont.setPixelSize(11);
    QApplication::setFont(systemFont);

    ReadRegionalSettings();
}

int TApplication::Run()
{
    int exitCode = 1;
    if (!startupFailed_ && MainForm() != nullptr) {
        MainForm()->Show();
        exitCode = toolkit_->exec();
    }
    Shutdown();
    return exitCode;
}

void TApplication::Shutdown()
{
    while (!forms_.empty())
        forms_.pop_back();
    toolkit_.reset();
}

void TApplication::Terminate()
{
    QCoreApplication::quit();
}

void TApplication::ShowException(const std::exception& error)
{
    ShowErrorBox(title_, WithFullStop(MessageOf(error)));
}

void TApplication::ShowStartupError(const std::exception& error)
{
    startupFailed_ = true;
    const auto* exception = dynamic_cast<const Exception*>(&error);
    const std::string className = exception != nullptr ? exception->ClassName() : "Exception";
    const unsigned long long address = ModuleOffset(__builtin_return_address(0));
    ShowErrorBox("Application Error", StartupReportText(className, moduleName_, address, MessageOf(error)));
}
