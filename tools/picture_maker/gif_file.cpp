/*
 * Encodes an indexed picture as a one-image GIF through giflib. The palette becomes the global
 * colour map, then the rows go out from top to bottom; giflib needs the screen descriptor first,
 * the image descriptor next and the lines last. A failed giflib write or close ends the process
 * through Fail, so a return means the file was closed.
 */
#include "gif_file.h"

#include <gif_lib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace picture_maker {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
    std::fprintf(stderr, "picture_maker: cannot write %s: %s\n", path.c_str(), GifErrorString(error));
    std::exit(1);
}

}  // namespace

void WriteGif(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels,
              const std::vector<Rgb>& palette) {
    // Smallest bit count whose power of two holds the palette, and at least 1: 16 colours give 4,
    // 17 give 5.
    int bits = 1;
    while ((1 << bits) < static_cast<int>(palette.size())) ++bits;
    std::vector<GifColorType> colours(1u << bits, GifColorType{0, 0, 0});
    for (size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{palette[i].r, palette[i].g, palette[i].b};
    ColorMapObject* map = GifMakeMapObject(1 << bits, colours.data());

    int error = 0;
    GifFileType* gif = EGifOpenFileName(path.c_str(), false, &error);
    if (gif == nullptr) Fail(path, error);
    if (EGifPutScreenDesc(gif, width, height, bits, 0, map) == GIF_ERROR) Fail(path, gif->Error);
    if (EGifPutImageDesc(gif, 0, 0, width, height, false, nullptr) == GIF_ERROR) Fail(path, gif->Error);
    std::vector<GifPixelType> line(width);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) line[x] = pixels[static_cast<size_t>(y) * width + x];
        if (EGifPutLine(gif, line.data(), width) == GIF_ERROR) Fail(path, gif->Error);
    }
    // Closing releases `gif` even on failure, so the error comes back through the local variable.
    if (EGifCloseFile(gif, &error) == GIF_ERROR) Fail(path, error);
    GifFreeMapObject(map);
    // giflib creates the file readable by its owner only; pictures are shared files.
    namespace fs = std::filesystem;
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
}

void WriteGif(const std::string& path, const Canvas& canvas) {
    std::vector<Rgb> palette(kDefaultPalette.begin(), kDefaultPalette.end());
    WriteGif(path, canvas.width(), canvas.height(), canvas.pixels(), palette);
}

}  // namespace picture_maker
