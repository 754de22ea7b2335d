#include "FluidPlayback.h"

#include "PlayerError.h"

#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

// FluidSynth leaves starting SDL's sound to the program that uses its sdl2 driver.
struct SdlAudio {
    SdlAudio() : started(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}
    ~SdlAudio()
    {
        if (started)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    const bool started;
};

namespace {

const char* Setting(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

FluidPlayback::FluidPlayback(const StandardMidiFile& midi) : duration_(midi.durationSeconds)
{
    settings_.reset(new_fluid_settings());
    if (settings_) {
        // FluidSynth's own gain, 0.2, leaves a General MIDI band at about -35 dB
        // of full scale; 0.5 is as loud as other players and still leaves headroom.
        fluid_settings_setnum(settings_.get(), "synth.gain", 0.5);
        // Samples are read when an instrument is chosen, not all at start: the music
        // begins sooner, and a large sound font is not held in memory entire.
        fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
        synth_.reset(new_fluid_synth(settings_.get()));
    }
    if (!synth_)
        throw PlayerError(E_OUTOFMEMORY, "cannot create the synthesizer");

    const char* soundFont = Setting("MIDIPLAYER_SOUNDFONT", "/usr/share/sounds/sf2/default-GM.sf2");
    if (fluid_synth_sfload(synth_.get(), soundFont, 1) == FLUID_FAILED)
        throw PlayerError(MIDI_E_NOSOUNDFONT, "cannot load the sound font");

    // The player copies the file's bytes into its queue.
    player_.reset(new_fluid_player(synth_.get()));
    if (!player_ ||
        fluid_player_add_mem(player_.get(), midi.bytes.data(), midi.bytes.size()) != FLUID_OK)
        throw PlayerError(MIDI_E_INVALIDFILE, "the synthesizer does not take the MIDI file");
}

FluidPlayback::~FluidPlayback() = default;

void FluidPlayback::OpenAudio()
{
    std::vector<std::string> drivers = {"pulseaudio", "alsa", "sdl2"};
    if (const char* driver = std::getenv("MIDIPLAYER_AUDIO_DRIVER"); driver && *driver)
        drivers = {driver};
    if (const char* file = std::getenv("MIDIPLAYER_AUDIO_FILE"); file && *file)
        fluid_settings_setstr(settings_.get(), "audio.file.name", file);
    // Four periods of 512 frames, 46 ms of sound at 44.1 kHz, between the
    // synthesizer and the speakers. FluidSynth's 16 periods of 64 frames break up
    // on a busy machine (heard as gaps and a wavering tempo); the longer buffer
    // does not delay Stop, which drops what is buffered.
    fluid_settings_setint(settings_.get(), "audio.period-size", 512);
    fluid_settings_setint(settings_.get(), "audio.periods", 4);

    for (const std::string& driver : drivers) {
        if (driver == "sdl2") {
            sdl_ = std::make_unique<SdlAudio>();
            if (!sdl_->started)
                continue;
        }
        fluid_settings_setstr(settings_.get(), "audio.driver", driver.c_str());
        audio_.reset(new_fluid_audio_driver(settings_.get(), synth_.get()));
        if (audio_)
            return;
    }
    throw PlayerError(MIDI_E_NOAUDIODEVICE, "no audio driver could be opened");
}

void FluidPlayback::Start()
{
    fluid_player_play(player_.get());
    endAtTheLatest_ = std::chrono::steady_clock::now() +
                      std::chrono::duration_cast<std::chrono::steady_clock::duration>(duration_ + TailLimit);
}

bool FluidPlayback::Finished() const
{
    return fluid_player_get_status(player_.get()) == FLUID_PLAYER_DONE ||
           std::chrono::steady_clock::now() >= endAtTheLatest_;
}
