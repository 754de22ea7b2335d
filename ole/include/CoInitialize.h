#pragma once
// COM on a thread. A thread initialises COM before it uses any object and undoes
// each successful initialisation once when it is done:
//
//     const bool initialised = Succeeded(CoInitialize(nullptr));   S_OK or S_FALSE
//     ...
//     if (initialised)
//         CoUninitialize();
//
// S_FALSE is a success too: COM was already initialised on the thread (by
// OleInitialize, for instance), and the call still counts one more.

#include "HResult.h"

// S_OK for the first call on the thread, S_FALSE for later ones.
HRESULT CoInitialize(void* reserved);
void CoUninitialize();

// The count of CoInitialize calls on this thread not yet undone.
int ComInitializations();
