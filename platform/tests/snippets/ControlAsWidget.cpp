// A control is not a widget: it cannot be passed where the toolkit wants one.
#include "Button.h"

QWidget* AsWidget(TButton& button)
{
    return &button;
}
