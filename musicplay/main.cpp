#include "Application.h"
#include "OleContainer.h"
#include "RegisteredPlayer.h"
#include "Unit1.h"

int main(int argc, char* argv[])
{
    // OLE comes up before the application object and goes after the main form,
    // whose containers hold OLE objects until the form is destroyed in Run. The
    // application object initialises COM once more for the containers and undoes
    // that at the very end, after OleUninitialize.
    OleInitialize(nullptr);
    UseRegisteredPlayer();
    Application->Initialize(argc, argv, ComForOleContainers);
    Application->CreateForm(Form1);
    const int exitCode = Application->Run();
    OleUninitialize();
    return exitCode;
}
