// The player knows nothing of the platform above it.
#include "RegisteredPlayer.h"
#include "Application.h"
