#include "FluidPlayback.h"

#include "FluidSystem.h"
#include "PlayerError.h"
#include "PlayerSystem.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <span>
#include <string>
#include <vector>

namespace {

const char* Setting(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Sound fonts up to this size have their samples read at start.
constexpr std::int64_t WholeSoundFontLimit = 16 * 1024 * 1024;

// Lives as long as the thread that renders the sound, from its first tick on.
// FluidSynth's drivers end that thread when the output fails (the pulseaudio
// driver when the server has gone), so its end, while the piece plays, is the
// one sign of it.
struct RenderingThreadWatch {
    std::atomic<bool>* outputFailed = nullptr;
    ~RenderingThreadWatch()
    {
        if (outputFailed)
            outputFailed->store(true);
    }
};

thread_local RenderingThreadWatch renderingThread;

// A length in whole milliseconds, at most what 32 bits count (49 days): a piece
// can claim to last far longer (at the slowest tempo, with the longest gaps
// between its events), and the synthesizer's clock counts no further.
std::uint32_t MillisecondsWithin32Bits(std::chrono::duration<double> length)
{
    const double milliseconds = std::chrono::duration<double, std::milli>(length).count();
    constexpr auto most = std::numeric_limits<std::uint32_t>::max();
    return milliseconds < most ? static_cast<std::uint32_t>(milliseconds) : most;
}

}  // namespace

FluidPlayback::FluidPlayback(const StandardMidiFile& midi) : duration_(midi.durationSeconds)
{
    const std::string defaultSoundFont = DefaultSoundFont();
    const char* soundFont = Setting("MIDIPLAYER_SOUNDFONT", defaultSoundFont.c_str());
    settings_.reset(new_fluid_settings());
    if (settings_) {
        // FluidSynth's own gain, 0.2, leaves a General MIDI band at about -35 dB
        // of full scale; 0.5 is as loud as other players and still leaves headroom.
        fluid_settings_setnum(settings_.get(), "synth.gain", 0.5);
        // A large sound font's samples are read when an instrument is chosen, not
        // all at start: it is not held in memory entire, and the music begins
        // sooner (FluidR3, 141 MB: 0.24 s instead of 1.0 to 1.35 s). Samples read
        // so were heard to click at the end of short notes (about -35 dB of full
        // scale, FluidSynth 2.3), so a small font is read whole: TimGM6mb, 6 MB,
        // sounds about 3 ms later (player/bench/latency.py).
        const bool largeFont = FileSize(soundFont) > WholeSoundFontLimit;
        fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", largeFont ? 1 : 0);
        synth_.reset(new_fluid_synth(settings_.get()));
    }
    if (!synth_)
        throw PlayerError(E_OUTOFMEMORY, "cannot create the synthesizer");
    AddSoundFontLoader(settings_.get(), synth_.get());

    // FluidSynth checks the samples of a font read whole on as many threads as
    // the machine has cores (OpenMP). For a font of a few MB, starting them costs
    // more than they save, the more so on a busy machine: with TimGM6mb the first
    // sound came 26 to 40 ms after the start, and 23 ms on one thread.
    CheckSamplesOnOneThread();
    if (!IsPlainFile(soundFont) || fluid_synth_sfload(synth_.get(), soundFont, 1) == FLUID_FAILED)
        throw PlayerError(MIDI_E_NOSOUNDFONT, "cannot load the sound font");

    // The player copies the bytes it is given into its queue and reads them only
    // when it starts. Its reader plays a plain file as it is, and refuses other
    // valid files (or plays them silent), which are given to it with their
    // tracks merged. A merge is not made where it is not needed: 15 MB of notes
    // merged sounded about 30 ms later (player/bench/latency.py).
    const std::vector<std::uint8_t> merged = midi.plain ? std::vector<std::uint8_t>() : MergedTracks(midi);
    const std::span<const std::uint8_t> playable = midi.plain ? midi.bytes : std::span<const std::uint8_t>(merged);
    player_.reset(new_fluid_player(synth_.get()));
    if (!player_ || fluid_player_add_mem(player_.get(), playable.data(), playable.size()) != FLUID_OK)
        throw PlayerError(MIDI_E_INVALIDFILE, "the synthesizer does not take the MIDI file");
    // A sequencer that the synthesizer drives tells how much sound it has
    // rendered: its clock advances with every block of samples, not with the wall
    // clock, and stands still while the sound stalls.
    clock_.reset(new_fluid_sequencer2(0));
    if (!clock_ || fluid_sequencer_register_fluidsynth(clock_.get(), synth_.get()) == FLUID_FAILED)
        throw PlayerError(E_OUTOFMEMORY, "cannot create the synthesizer's clock");
    // Called on every tick of the music from the first one on, so only once the
    // file has been read, in the thread that renders the sound.
    fluid_player_set_tick_callback(player_.get(), NoteTick, &news_);
}

FluidPlayback::~FluidPlayback() = default;

int FluidPlayback::NoteTick(void* data, int)
{
    auto* news = static_cast<RenderingNews*>(data);
    news->fileTaken.store(true);
    renderingThread.outputFailed = &news->outputFailed;
    return FLUID_OK;
}

void FluidPlayback::OpenAudio()
{
    std::vector<std::string> drivers = AudioDriversInOrder();
    if (const char* driver = std::getenv("MIDIPLAYER_AUDIO_DRIVER"); driver && *driver)
        drivers = {driver};
    if (const char* file = std::getenv("MIDIPLAYER_AUDIO_FILE"); file && *file)
        fluid_settings_setstr(settings_.get(), "audio.file.name", file);
    // Blocks of 1024 frames, 23 ms of sound at 44.1 kHz: the pulseaudio driver
    // has the server hold one block ahead, ALSA two (46 ms). FluidSynth's own
    // 64 frames (1.5 ms at a sound server) break up on a busy machine, heard as
    // gaps and a wavering tempo, and so did blocks of 512 with three busy
    // processes beside the player; the longer buffer delays neither the first
    // sound nor Stop, which drops what is buffered (player/bench/latency.py).
    fluid_settings_setint(settings_.get(), "audio.period-size", 1024);
    fluid_settings_setint(settings_.get(), "audio.periods", 2);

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
    startedAt_ = fluid_sequencer_get_tick(clock_.get());
    renderedAtTheLatest_ = MillisecondsWithin32Bits(duration_ + TailLimit);
    fluid_player_play(player_.get());
}

FluidPlayback::FileState FluidPlayback::State() const
{
    // A player that refuses its file is done before its first tick; one that
    // took it has had its first tick before it can be done.
    if (fluid_player_get_status(player_.get()) == FLUID_PLAYER_DONE)
        return news_.fileTaken ? FileState::Taken : FileState::Refused;
    return news_.fileTaken ? FileState::Taken : FileState::Pending;
}

std::uint32_t FluidPlayback::Rendered() const
{
    // The clock counts in 32 bits; the difference is right across its wrap.
    return fluid_sequencer_get_tick(clock_.get()) - startedAt_;
}

bool FluidPlayback::Finished() const
{
    return fluid_player_get_status(player_.get()) == FLUID_PLAYER_DONE || Rendered() >= renderedAtTheLatest_;
}
