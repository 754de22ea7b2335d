// A program built like the real ones, for testing start-up and end: its form
// description is the file named by PROBE_FORM. It plays the user: it reads any
// message box aloud on its standard output and closes it with OK, and it closes the
// main form once the form is up.

#include "Application.h"
#include "Button.h"
#include "ErrorBox.h"
#include "Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

class TProbeForm : public TForm {
public:
    TProbeForm()
    {
        const char* description = std::getenv("PROBE_FORM");
        ReadDescription({"TProbeForm", description != nullptr ? description : "", {Field("Button1", &TProbeForm::Button1)}, {}});
    }

    TButton* Button1 = nullptr;
};

TProbeForm* ProbeForm = nullptr;

namespace {

void PlayTheUser()
{
    if (auto* box = dynamic_cast<ErrorBox*>(QApplication::activeModalWidget())) {
        std::printf("box: %s\n%s\n", qPrintable(box->windowTitle()), qPrintable(box->Text()));
        std::fflush(stdout);
        box->OkButton()->click();
    } else if (Application->MainForm() != nullptr && Application->MainForm()->Handle()->isVisible()) {
        std::printf("running: %s\n", Application->MainForm()->Caption().c_str());
        std::fflush(stdout);
        Application->MainForm()->Close();
    }
}

} // namespace

int main(int argc, char* argv[])
{
    Application->Initialize(argc, argv);
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, PlayTheUser);
    user.start(10);

    Application->CreateForm(ProbeForm);
    return Application->Run();
}
