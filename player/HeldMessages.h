#pragma once
// What the libraries under the player write to standard error while it starts
// (the synthesizer's log, the complaints of ALSA and of the sound server's
// client) is held back. When the piece plays nobody needs it, and it is dropped
// with whatever they write later; when the player fails, it follows the player's
// own message, and every line names the player:
//
//     midiplayer: Canyon.mid: no audio driver could be opened
//     midiplayer: synthesizer: Failed to open the "default" audio device
//     midiplayer: ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default
//
// At most HeldLimit bytes are held: a synthesizer that complains of each of
// millions of notes fills no memory, and what is left out is said in one line.
// A standard error that nobody reads (a closed pipe, or a full one) loses the
// messages, and holds the player up for no more than WriteLimit (on Linux; on
// Windows a full pipe holds its writer until it is read).
//
// One object for the life of the player; it takes over the process's descriptor 2.
// HeldMessages_linux.cpp holds them in a file in memory that cannot grow,
// HeldMessages_windows.cpp in a temporary file that the player stops writing at
// the limit.

#include <string>
#include <string_view>

#include <chrono>
#include <cstddef>

class HeldMessages {
public:
    static constexpr std::size_t HeldLimit = 64 * 1024;
    static constexpr std::chrono::milliseconds WriteLimit{100};

    HeldMessages();
    ~HeldMessages();
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // All is well: what was held, and all that comes later, is dropped.
    void Drop();

    // Writes "midiplayer: " and message, then the held lines, to standard error.
    void Fail(const std::string& message);

private:
    // The held text, each line marked with the player's name, and a last line
    // that says so when some were left out.
    static std::string MarkedLines(std::string_view held, bool someLeftOut);

    int standardError_ = -1;  // the real one
    int held_ = -1;           // a file in memory, or -1 when none could be made
};
