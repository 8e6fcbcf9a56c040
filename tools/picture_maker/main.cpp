// picture_maker DIR: draws the program's ten pictures and writes them into DIR
// (normally the source folder's pictures/), then the same pictures with
// English words into DIR/en. Same pictures on every run.
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "pictures.h"
#include "words.h"

namespace {

void MakeAll(const std::string& dir) {
    picture_maker::MakeTitle(dir);
    picture_maker::MakeMenus(dir);
    picture_maker::MakeRainbow(dir);
    picture_maker::MakeYoung(dir);
    picture_maker::MakeSpectrum(dir);
    picture_maker::MakeEye(dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_maker DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    picture_maker::SetLanguage("fr");
    MakeAll(dir);
    const std::string english = dir + "/en";
    mkdir(english.c_str(), 0755);
    picture_maker::SetLanguage("en");
    MakeAll(english);
    return 0;
}
