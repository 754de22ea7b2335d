// Prints the Data property of each container of the music-piece player, as its
// form description holds it:
//
//     build/tools/make_link_data OleCanyon     one container
//     build/tools/make_link_data               all three, each after its name

#include "LinkData.h"

#include <cstdio>
#include <string>

int main(int argc, char* argv[])
{
    const std::string wanted = argc > 1 ? argv[1] : "";
    bool found = false;
    for (const Piece& piece : Pieces()) {
        if (!wanted.empty() && piece.container != wanted)
            continue;
        found = true;
        if (wanted.empty())
            std::printf("%s\n", piece.container.c_str());
        std::fputs(DataPropertyText(ContainerData(piece), "    ").c_str(), stdout);
    }
    if (!found) {
        std::fprintf(stderr, "no container named %s\n", wanted.c_str());
        return 2;
    }
    return 0;
}
