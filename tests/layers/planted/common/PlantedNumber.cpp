// The number helpers know nothing of the platform.
#include  "Application.h"
