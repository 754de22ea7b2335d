// Plays a tone of 440 Hz for one second through the Windows wave output, then
// ends. The end-to-end run of the package under Wine plays it first, to know
// that what a Windows program plays reaches its sound server and that its
// recording hears sound and silence, before it listens to musicplay.
#include <windows.h>
#include <mmsystem.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

int main()
{
    const int rate = 44100;
    std::vector<short> samples(rate);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<short>(8000 * std::sin(2 * std::numbers::pi * 440 * i / rate));

    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = rate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = 2;
    format.nAvgBytesPerSec = 2 * rate;
    // The output sets the event each time it is done with a buffer.
    HANDLE done = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    HWAVEOUT output;
    if (waveOutOpen(&output, WAVE_MAPPER, &format, reinterpret_cast<DWORD_PTR>(done), 0, CALLBACK_EVENT)
        != MMSYSERR_NOERROR) {
        std::fprintf(stderr, "No wave output could be opened.\n");
        return 1;
    }
    WAVEHDR buffer{};
    buffer.lpData = reinterpret_cast<LPSTR>(samples.data());
    buffer.dwBufferLength = static_cast<DWORD>(samples.size() * sizeof samples[0]);
    waveOutPrepareHeader(output, &buffer, sizeof buffer);
    waveOutWrite(output, &buffer, sizeof buffer);
    while (!(buffer.dwFlags & WHDR_DONE))
        WaitForSingleObject(done, INFINITE);
    waveOutUnprepareHeader(output, &buffer, sizeof buffer);
    waveOutClose(output);
    return 0;
}
