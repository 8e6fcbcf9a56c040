// picture_maker DIR: draws the program's ten pictures and writes them into DIR
// (normally the source folder's pictures/). Same pictures on every run.
#include <cstdio>
#include <string>

#include "pictures.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_maker DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    picture_maker::MakeTitle(dir);
    picture_maker::MakeMenus(dir);
    picture_maker::MakeRainbow(dir);
    picture_maker::MakeYoung(dir);
    picture_maker::MakeSpectrum(dir);
    picture_maker::MakeEye(dir);
    return 0;
}
