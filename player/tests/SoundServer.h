#pragma once
// A private PulseAudio server for a test, as a desktop's sound server stands to
// its players: a null sink for a sound card, in a folder of its own, answering
// anyone on its socket. Tests point players at it through PULSE_SERVER, and
// can make it fail as a real one does: die, or stop answering for a while.
//
//     SoundServer server(folder);
//     setenv("PULSE_SERVER", server.Address().c_str(), 1);

#include <filesystem>
#include <string>
#include <sys/types.h>

class SoundServer {
public:
    // Starts the server and waits until it takes players; Address() is empty
    // when it did not start (its log is then in folder/pulse.log).
    explicit SoundServer(const std::filesystem::path& folder);
    // Kills the server if it still runs.
    ~SoundServer();
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    // "unix:FOLDER/pulse.sock", the value for PULSE_SERVER.
    const std::string& Address() const { return address_; }

    // Ends the server at once, as a crash does, and waits for its end.
    void Kill();
    // Holds the server still, alive but deaf, until Resume.
    void Freeze();
    void Resume();

private:
    pid_t pid_ = -1;
    std::string address_;
};
