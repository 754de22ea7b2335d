#pragma once
// The base includes nothing of the layers built on it.
#include "Control.h"
