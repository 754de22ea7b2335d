#pragma once
// What the application object does differently on Linux and on Windows, one
// file each: ProcessPlatform_linux.cpp and ProcessPlatform_windows.cpp.

// Tells the toolkit, before it starts, which display platform to use. Where X
// and Wayland are, that is DisplayPlatform's choice; on Windows the toolkit's
// own windows platform is the only one, whatever DISPLAY says (Wine sets it).
void ChooseDisplayPlatform();

// Where the code at address lies within the executable, as an offset from the
// start of the loaded file; the address itself when no loaded file holds it.
unsigned long long ModuleOffset(const void* address);
