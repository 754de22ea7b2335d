// A program built like the real ones whose form description does not load: it
// shows the start-up report and ends with exit code 1.

#include "Application.h"
#include "Form.h"

class TBrokenForm : public TForm {
public:
    TBrokenForm() { ReadDescription({"TBrokenForm", ":/StartupFailure.form", {}, {}}); }
};

TBrokenForm* BrokenForm = nullptr;

int main(int argc, char* argv[])
{
    Application->Initialize(argc, argv);
    Application->CreateForm(BrokenForm);
    return Application->Run();
}
