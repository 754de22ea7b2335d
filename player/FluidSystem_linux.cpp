#include "FluidSystem.h"

#include <SDL.h>
#include <omp.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

// FluidSynth leaves starting SDL's sound to the program that uses its sdl2 driver.
SdlAudio::SdlAudio() : started(SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {}

SdlAudio::~SdlAudio()
{
    if (started)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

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

}  // namespace

// The size of the file at path, 0 when it cannot be told.
std::int64_t FileSize(const char* path)
{
    struct stat status {};
    return stat(path, &status) == 0 ? status.st_size : 0;
}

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

void AddSoundFontLoader(fluid_settings_t* settings, fluid_synth_t* synth)
{
    // The synthesizer tries the loader added last first, and owns it.
    if (fluid_sfloader_t* loader = new_fluid_defsfloader(settings)) {
        fluid_sfloader_set_callbacks(loader, OpenMappedFile, ReadMappedFile, SeekMappedFile, TellMappedFile,
                                     CloseMappedFile);
        fluid_synth_add_sfloader(synth, loader);
    }
}

void CheckSamplesOnOneThread()
{
    omp_set_num_threads(1);
}
