// An edit box is no line edit: the toolkit's setText is not one of its names.
#include "Edit.h"

void ShowResult(TEdit& box)
{
    box.setText(QString("97,88"));
}
