// A planted fault: a library on the controls calls the application's error box
// through a declaration written by hand, which no include folder stands in the way of.
#include <string>

void ShowErrorBox(const std::string& caption, const std::string& text);

void ReportPlanted()
{
    ShowErrorBox("planted", "a use of the layer above");
}
