// A control that reaches up into the application.
#include "Control.h"
#include "Application.h"
