#include "FluidPlayback.h"

#include "PlayerError.h"
#include "PlayerSystem.h"

#include <SDL.h>
#include <omp.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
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

// Sound fonts up to this size have their samples read at start.
constexpr std::int64_t WholeSoundFontLimit = 16 * 1024 * 1024;

// The size of the file at path, 0 when it cannot be told.
std::int64_t FileSize(const char* path)
{
    struct stat status {};
    return stat(path, &status) == 0 ? status.st_size : 0;
}

// The sound font is read from a memory map of its file. FluidSynth's own loader
// reads the font's directory of instruments in thousands of small reads and
// seeks through a C library file, which refills its buffer after every seek; from
// a map each read is one copy, and the player reaches its first sound with about
// a tenth fewer instructions. Only the pages touched come from the disk: the
// directory at start, an instrument's samples once it is chosen. A large read,
// the samples of a font read whole, goes from the file straight into the
// synthesizer's buffer, so that the samples are not held twice, in the map too.
// (A map assumes that the file is not cut short while it plays, as a system
// sound font is not.)
struct MappedFile {
    int fd;
    const char* bytes;
    std::int64_t size;
    std::int64_t position;
};

constexpr std::int64_t LargeRead = 64 * 1024;

void* OpenMappedFile(const char* path)
{
    // Opening a FIFO would wait for a writer, and a device may wait too; opened
    // without waiting, they are turned down by their type below.
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat status {};
    void* bytes = MAP_FAILED;
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0)
        bytes = mmap(nullptr, status.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (bytes == MAP_FAILED) {
        close(fd);
        return nullptr;
    }
    return new MappedFile{fd, static_cast<const char*>(bytes), status.st_size, 0};
}

int ReadMappedFile(void* buffer, fluid_long_long_t count, void* handle)
{
    auto* file = static_cast<MappedFile*>(handle);
    if (count < 0 || count > file->size - file->position)
        return FLUID_FAILED;
    if (count < LargeRead) {
        std::memcpy(buffer, file->bytes + file->position, count);
        file->position += count;
        return FLUID_OK;
    }
    for (auto* at = static_cast<char*>(buffer); count > 0;) {
        const ssize_t done = pread(file->fd, at, count, file->position);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return FLUID_FAILED;
        at += done;
        count -= done;
        file->position += done;
    }
    return FLUID_OK;
}

int SeekMappedFile(void* handle, fluid_long_long_t offset, int origin)
{
    if (origin != SEEK_SET && origin != SEEK_CUR && origin != SEEK_END)
        return FLUID_FAILED;
    auto* file = static_cast<MappedFile*>(handle);
    const std::int64_t base = origin == SEEK_SET ? 0 : origin == SEEK_CUR ? file->position : file->size;
    if (offset < -base || offset > file->size - base)
        return FLUID_FAILED;
    file->position = base + offset;
    return FLUID_OK;
}

fluid_long_long_t TellMappedFile(void* handle)
{
    return static_cast<MappedFile*>(handle)->position;
}

int CloseMappedFile(void* handle)
{
    auto* file = static_cast<MappedFile*>(handle);
    munmap(const_cast<char*>(file->bytes), file->size);
    close(file->fd);
    delete file;
    return FLUID_OK;
}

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

// Whether path names a plain file, found without waiting: the synthesizer's own
// loaders, tried after the one above, would wait for ever on opening a FIFO.
bool IsPlainFile(const char* path)
{
    const int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat status {};
    const bool plain = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
    close(fd);
    return plain;
}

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
    // The synthesizer tries the loader added last first, and owns it.
    if (fluid_sfloader_t* loader = new_fluid_defsfloader(settings_.get())) {
        fluid_sfloader_set_callbacks(loader, OpenMappedFile, ReadMappedFile, SeekMappedFile, TellMappedFile,
                                     CloseMappedFile);
        fluid_synth_add_sfloader(synth_.get(), loader);
    }

    // FluidSynth checks the samples of a font read whole on as many threads as
    // the machine has cores (OpenMP). For a font of a few MB, starting them costs
    // more than they save, the more so on a busy machine: with TimGM6mb the first
    // sound came 26 to 40 ms after the start, and 23 ms on one thread.
    omp_set_num_threads(1);
    if (!IsPlainFile(soundFont) || fluid_synth_sfload(synth_.get(), soundFont, 1) == FLUID_FAILED)
        throw PlayerError(MIDI_E_NOSOUNDFONT, "cannot load the sound font");

    // The player copies the file's bytes into its queue and reads them only when
    // it starts. Its reader refuses valid files that are not in the plainest form,
    // so it is given that form.
    player_.reset(new_fluid_player(synth_.get()));
    if (!player_ ||
        fluid_player_add_mem(player_.get(), midi.playable.data(), midi.playable.size()) != FLUID_OK)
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
