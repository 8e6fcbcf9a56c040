// picture_maker DIR: draws the program's ten pictures and writes them into DIR
// (normally the source folder's pictures/), then the same pictures with
// English words into DIR/en, then into DIR/fr_corrige those of the corrected
// French edition whose words differ from the French ones (the others would be
// copies: the program falls back to DIR for them). Same pictures on every run.
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// Draws every picture in `language` into `dir`.
void MakeSet(const std::string& dir, const std::string& language) {
    mkdir(dir.c_str(), 0755);
    picture_maker::SetLanguage(language);
    MakeAll(dir);
}

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Removes from `dir` every picture that is the same file as in `base`.
void KeepOnlyChanged(const std::string& dir, const std::string& base) {
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::filesystem::path same = std::filesystem::path(base) / entry.path().filename();
        if (Contents(entry.path()) == Contents(same)) std::filesystem::remove(entry.path());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: picture_maker DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    MakeSet(dir, "fr");
    MakeSet(dir + "/en", "en");
    MakeSet(dir + "/fr_corrige", "fr_corrige");
    KeepOnlyChanged(dir + "/fr_corrige", dir);
    return 0;
}
