// A planted fault: a library on the controls calls the application's error box
// through a weak declaration, which the linker lets stand unresolved where the
// box is missing, and resolves to the application's where it is there.
#include <string>

__attribute__((weak)) void ShowErrorBox(const std::string& caption, const std::string& text);

void ReportPlantedIfPossible()
{
    if (&ShowErrorBox != nullptr)
        ShowErrorBox("planted", "a weak use of the layer above");
}
