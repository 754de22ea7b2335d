// Stands for a program that plays a piece: starts a player on the Windows path
// given, writes the player's process id and a line break to standard output, and
// waits to be killed. When the player does not start, writes the code of the
// failure (eight hexadecimal digits) to standard error and ends with 1.

#include "RegisteredPlayer.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    RegisteredPlayer player;
    if (HRESULT result = player.Play(argv[1]); Failed(result)) {
        std::fprintf(stderr, "%08X\n", static_cast<unsigned>(result));
        return 1;
    }
    std::printf("%d\n", static_cast<int>(player.ProcessId()));
    std::fflush(stdout);
    for (;;)
        pause();
}
