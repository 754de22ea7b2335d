#pragma once
// The application object: start-up, the message loop, the title and the two error
// reports. A program's main block uses it in three steps:
//
//     Application->Initialize(argc, argv);
//     Application->CreateForm(Form1);
//     return Application->Run();
//
// The first form created is the main form; closing it ends the message loop, the
// form is destroyed with its controls, and Run returns the exit code 0.
//
// Errors: an exception that escapes an event handler ends that handler and is shown
// by the default error report (ErrorReport.h); the loop goes on. An exception that
// escapes while a form is created is shown by the start-up report, and Run then
// returns 1 at once.

#include "ControlHost.h"
#include "Form.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

class QApplication;

// The host of the controls (ControlHost.h): it installs itself when constructed.
class TApplication : public TControlHost {
public:
    TApplication();
    ~TApplication();

    // Chooses the display platform (DisplayPlatform, where X and Wayland are), creates the toolkit's
    // application object, the title, the icon and the name of the program's menu
    // entry, and reads the regional settings. Where no display answers, it says
    // so on standard error and ends the program with exit code 1.
    void Initialize(int& argc, char** argv);

    // The same, after the start-up work of a library of controls that the
    // program's form uses (ControlHost.h; OleContainer.h's ComForOleContainers),
    // whose end comes when the application object itself goes, at the very end
    // of the process.
    void Initialize(int& argc, char** argv, const TStartupWork& work);

    // Creates a form from its description and stores it in reference.
    template <typename Form>
    void CreateForm(Form*& reference);

    // Shows the main form and runs the message loop until the main form is
    // closed, then shuts down; returns the program's exit code.
    int Run();

    // Destroys the forms, the last created first, then the toolkit's application
    // object. Run ends with it; a main that never runs the loop, such as a test's,
    // calls it before it returns.
    void Shutdown();

    // Ends the message loop.
    void Terminate();

    // The title: the executable's file name, as TitleFromExecutableName makes it.
    const std::string& Title() const override { return title_; }
    TForm* MainForm() const { return forms_.empty() ? nullptr : forms_.front().get(); }

    // The default error report: the message in a box captioned with the title.
    void ShowException(const std::exception& error) override;

private:
    void ShowStartupError(const std::exception& error);

    std::unique_ptr<QApplication> toolkit_;
    std::vector<std::unique_ptr<TForm>> forms_; // the first is the main form
    std::string title_;
    std::string moduleName_;
    bool startupFailed_ = false;
    void (*finalize_)() = nullptr; // of the start-up work, called at the very end by the destructor
};

extern TApplication* const Application;

// The title rule: the file name without its folder and without everything from
// its first full stop on, the first character unchanged and every later one in
// lower case: "C:/KIVOcode/TEMPCONV.EXE" gives "Tempconv", "tempconv" gives
// "tempconv".
std::string TitleFromExecutableName(const std::string& path);

// The display platform the toolkit is given (QT_QPA_PLATFORM), from the platform
// the user has chosen and the X display the session offers (DISPLAY). A choice
// stays. Otherwise, where an X display is offered, on a Wayland desktop through
// XWayland, X comes first, Wayland only when X does not answer: on X the windows
// stand at the positions the forms give them, in the desktop's own frames. Where
// none is offered, the toolkit chooses (an empty name).
std::string DisplayPlatform(const char* chosen, const char* xDisplay);

template <typename Form>
void TApplication::CreateForm(Form*& reference)
{
    if (startupFailed_)
        return;
    try {
        auto form = std::make_unique<Form>();
        reference = form.get();
        forms_.push_back(std::move(form));
    } catch (const std::exception& error) {
        reference = nullptr;
        ShowStartupError(error);
    }
}
