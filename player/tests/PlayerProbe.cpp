// Stands for a program that plays a piece: starts a player on the Windows path
// given, writes the player's process id and a line break to standard output, and
// waits to be killed.

#include "RegisteredPlayer.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    RegisteredPlayer player;
    if (Failed(player.Play(argv[1])))
        return 1;
    std::printf("%d\n", static_cast<int>(player.ProcessId()));
    std::fflush(stdout);
    for (;;)
        pause();
}
