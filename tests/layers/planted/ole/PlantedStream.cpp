// The OLE layer knows no player: the player's client builds on it.
#include "RegisteredPlayer.h"
