// Writes the Data of each container of the music-piece player into the files
// its form description keeps them in, beside the form; the build puts them in
// where the form names them ({@Form1.OleCanyon.Data.hex}):
//
//     build/tools/make_link_data musicplay     writes musicplay/Form1.OleSolvane.Data.hex,
//                                              Form1.OleCanyon.Data.hex, Form1.OleTrelisk.Data.hex

#include "LinkData.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_link_data FOLDER\n");
        return 1;
    }
    for (const Piece& piece : Pieces()) {
        const std::string path = std::string(argv[1]) + "/" + BlockFileName(piece);
        const std::string text = BlockFileText(ContainerData(piece));
        std::ofstream file(path, std::ios::binary | std::ios::trunc);
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        if (!file.flush()) {
            std::fprintf(stderr, "make_link_data: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
