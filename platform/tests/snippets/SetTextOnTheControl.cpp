// The platform's own names, and the toolkit's through the window handle.
#include "Edit.h"

void ShowResult(TEdit& box)
{
    box.SetText("97,88");
    QLineEdit* handle = box.Handle();
    handle->setCursorPosition(0);
}
