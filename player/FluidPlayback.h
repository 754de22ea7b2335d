#pragma once
// Plays one standard MIDI file on the FluidSynth synthesizer through the machine's
// sound system. Set-up comes in steps, so that the player can tell its starter
// exactly which one failed:
//
//     FluidPlayback playback(midi);   // synthesizer, sound font, the file queued
//     playback.OpenAudio();           // the first sound system that answers
//     playback.Start();               // the music begins
//     ... while playback.State() is Pending: the synthesizer reads the file
//     ... until playback.Finished(), or playback.OutputFailed()
//
// Settings, from the environment (all optional):
//     MIDIPLAYER_SOUNDFONT      the sound font; by default the system's General MIDI
//                               font, /usr/share/sounds/sf2/default-GM.sf2
//     MIDIPLAYER_AUDIO_DRIVER   one FluidSynth audio driver to use instead of trying
//                               pulseaudio (also PipeWire's), alsa and sdl2 in turn;
//                               "file" writes the sound into a file
//     MIDIPLAYER_AUDIO_FILE     the file that the "file" driver writes (a .wav file)

#include "MidiData.h"

#include <fluidsynth.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

struct SdlAudio;

class FluidPlayback {
public:
    // Throws PlayerError: MIDI_E_NOSOUNDFONT, or MIDI_E_INVALIDFILE when the
    // synthesizer cannot queue the data.
    explicit FluidPlayback(const StandardMidiFile& midi);
    ~FluidPlayback();

    // Throws PlayerError with MIDI_E_NOAUDIODEVICE when no driver opens.
    void OpenAudio();
    void Start();

    // The synthesizer reads the file only as it renders the first sound after
    // Start, and may still refuse it then, if its own reader finds fault with it.
    enum class FileState { Pending, Taken, Refused };
    FileState State() const;

    // How long the sound may go on after the last event of the piece, in the
    // synthesizer's own time. FluidSynth's player plays on until every note has
    // faded out and its echo has died away, so a note that the file never
    // releases would otherwise hold it for ever.
    static constexpr std::chrono::seconds TailLimit{5};

    // The synthesizer's player has played the last event and the last note has
    // died away, or the synthesizer has rendered the piece's length and TailLimit
    // since Start. Both are counted in rendered sound, so a machine too busy to
    // play in time delays the end as it delays the music, and cuts nothing.
    bool Finished() const;

    // The milliseconds of sound rendered since Start: it stands still while the
    // sound output takes nothing.
    std::uint32_t Rendered() const;

    // The sound output has failed while the piece played: the thread that
    // sends the sound to it has ended, as FluidSynth's drivers end it when the
    // output goes away (a sound server that dies), saying so only in their log.
    // Nothing is rendered after that, so the piece would never be Finished.
    bool OutputFailed() const { return news_.outputFailed; }

    // The sound goes into a file (the "file" driver), not to a sound system: the
    // driver setting names the one OpenAudio opened.
    bool WritesAFile() const
    {
        return fluid_settings_str_equal(settings_.get(), "audio.driver", "file") != 0;
    }

private:
    template <typename T, void (*Delete)(T*)>
    struct Deleter {
        void operator()(T* part) const { Delete(part); }
    };
    template <typename T, void (*Delete)(T*)>
    using Owned = std::unique_ptr<T, Deleter<T, Delete>>;

    // What the rendering thread tells the others, set from its first tick on
    // (the tick callback runs in that thread). Declared first, so that they
    // outlive the thread, which sets outputFailed as it ends.
    struct RenderingNews {
        std::atomic<bool> fileTaken = false;
        std::atomic<bool> outputFailed = false;
    };

    static int NoteTick(void* news, int tick);

    // Members go in the reverse order of their declaration: the sound stops first
    // (the driver's thread is the one that plays), then the player, the synthesizer,
    // its settings, and SDL's sound when it was started for the sdl2 driver.
    RenderingNews news_;
    std::unique_ptr<SdlAudio> sdl_;
    Owned<fluid_settings_t, delete_fluid_settings> settings_;
    Owned<fluid_synth_t, delete_fluid_synth> synth_;
    Owned<fluid_player_t, delete_fluid_player> player_;
    Owned<fluid_sequencer_t, delete_fluid_sequencer> clock_;
    Owned<fluid_audio_driver_t, delete_fluid_audio_driver> audio_;
    std::chrono::duration<double> duration_;
    std::uint32_t startedAt_ = 0;            // the clock's milliseconds at Start
    std::uint32_t renderedAtTheLatest_ = 0;  // milliseconds after Start
};
