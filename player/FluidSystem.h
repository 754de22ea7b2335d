#pragma once
// What the synthesizer of FluidPlayback takes from the system it runs on:
// FluidSystem_linux.cpp, FluidSystem_windows.cpp.

#include <fluidsynth.h>

#include <cstdint>

// The size of the file at path (UTF-8), 0 when it cannot be told.
std::int64_t FileSize(const char* path);

// Whether path names a plain file, found without waiting: the synthesizer's own
// loaders would wait for ever on opening a FIFO.
bool IsPlainFile(const char* path);

// Adds the player's own reader of sound fonts, where it has one, to those the
// synthesizer tries; the synthesizer owns it.
void AddSoundFontLoader(fluid_settings_t* settings, fluid_synth_t* synth);

// FluidSynth checks the samples of a font read whole on as many threads as the
// machine has cores where it is built with OpenMP: here on one.
void CheckSamplesOnOneThread();

// FluidSynth leaves starting SDL's sound to the program that uses its sdl2
// driver, which Linux's player has; on Windows it never starts.
struct SdlAudio {
    SdlAudio();
    ~SdlAudio();
    const bool started;
};
