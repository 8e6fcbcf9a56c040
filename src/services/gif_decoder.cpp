/*
 * Turns GIF bytes in memory into one screen-sized array of pixel values. DecodeGif hands giflib a
 * Reader, and giflib pulls its input through ReadBytes. The pixel array is filled with the value
 * for uncovered screen first; records are then walked in file order, extensions updating the
 * transparent index until an image arrives and its rows are written over the fill. Every failure
 * leaves through an early return with a reason in `error`, and the handle closes itself.
 */
#include "services/gif_decoder.h"

#include <memory>

#include <gif_lib.h>

#include <algorithm>
#include <cstring>

namespace lumiere {
namespace {

// The span does not own its bytes, so the caller's buffer must outlive the decoding. offset never
// passes bytes.size().
struct Reader {
  std::span<const uint8_t> bytes;
  size_t offset = 0;
};

// Copies at most what is left and returns that count. With 10 bytes left and 255 wanted it returns
// 10, which giflib takes as a failed read.
int ReadBytes(GifFileType* gif, GifByteType* out, int wanted) {
  auto* reader = static_cast<Reader*>(gif->UserData);
  const size_t left = reader->bytes.size() - reader->offset;
  const size_t n = std::min(left, static_cast<size_t>(std::max(wanted, 0)));
  std::memcpy(out, reader->bytes.data() + reader->offset, n);
  reader->offset += n;
  return static_cast<int>(n);
}

struct GifCloser {
  void operator()(GifFileType* gif) const {
    int ignored = 0;
    DGifCloseFile(gif, &ignored);
  }
};

std::string Reason(int code) {
  // giflib has no text for codes it does not know and returns null, which std::string must not be
  // built from.
  const char* text = GifErrorString(code);
  return text ? text : "undecodable GIF data";
}

// What giflib's bare "Failed to read from given file" meant: the bytes ran
// out, or the byte it last read (an image's LZW code size) was refused.
std::string Reason(const GifFileType& gif, const Reader& reader) {
  if (gif.Error != D_GIF_ERR_READ_FAILED) return Reason(gif.Error);
  if (reader.offset >= reader.bytes.size()) return "truncated: the file ends in the middle of the picture";
  // With nothing read yet there is no last byte; -1 falls through to the general message.
  const int code_size = reader.offset > 0 ? reader.bytes[reader.offset - 1] : -1;
  if (code_size > 8) {
    return "damaged image data: an LZW code size of " + std::to_string(code_size) + " (at most 8)";
  }
  return "damaged GIF data at byte " + std::to_string(reader.offset);
}

// "is empty" for a side of 0, else beyond the largest picture handled.
std::string SizeFault(const char* what, int width, int height) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height <= 0) return std::string(what) + " is empty (" + size + ")";
  return std::string(what) + " size " + size + " is beyond 4096 x 4096";
}

// Reads an extension past its last block; a graphic control extension sets
// `transparent` to its transparent colour index, or -1 when it has none.
bool ReadExtension(GifFileType* gif, int& transparent) {
  int code = 0;
  GifByteType* block = nullptr;
  if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
  GraphicsControlBlock control{};
  // block[0] is the block's length and its data starts at block[1]. A control block that giflib
  // rejects leaves `transparent` as it was.
  if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr &&
      DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
    transparent = control.TransparentColor;
  }
  // giflib sets block to null at the extension's terminator; stopping earlier would leave the next
  // record read starting inside the extension.
  while (block != nullptr) {
    if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
  }
  return true;
}

}  // namespace

std::optional<DecodedPicture> DecodeGif(std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 6 || std::memcmp(bytes.data(), "GIF", 3) != 0) {
    error = "not a GIF file";
    return std::nullopt;
  }
  Reader reader{bytes};
  int open_error = 0;
  // The open already reads the header through ReadBytes. `gif` is declared after `reader`, so it
  // is closed while the reader still exists.
  std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&reader, ReadBytes, &open_error));
  if (!gif) {
    error = Reason(open_error);
    return std::nullopt;
  }
  const int width = gif->SWidth, height = gif->SHeight;
  // Checked before the allocation below, which is thus at most 4096 * 4096 = 16,777,216 values of
  // two bytes each.
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide) {
    error = SizeFault("the picture", width, height);
    return std::nullopt;
  }
  DecodedPicture picture;
  picture.width = width;
  picture.height = height;
  // The background colour names an entry of the global table; without one
  // nothing gives the uncovered screen a colour and it stays as it was.
  const ColorMapObject* global = gif->SColorMap;
  const bool has_background = global != nullptr && global->Colors != nullptr && gif->SBackGroundColor >= 0 &&
                              gif->SBackGroundColor < global->ColorCount;
  if (has_background) {
    const GifColorType& c = global->Colors[gif->SBackGroundColor];
    picture.background = {c.Red, c.Green, c.Blue};
  }
  picture.pixels.assign(static_cast<size_t>(width) * height,
                        has_background ? DecodedPicture::kBackground : DecodedPicture::kUnderneath);
  // Kept outside the loop so that it lasts from the extension to the image record. Pixel values
  // are 0 to 255, so -1 matches none of them.
  int transparent = -1;  // from the graphic control extension before the image

  for (;;) {
    GifRecordType type = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif.get(), &type) == GIF_ERROR) {
      error = Reason(*gif, reader);
      return std::nullopt;
    }
    if (type == TERMINATE_RECORD_TYPE) {
      error = "the file holds no image";
      return std::nullopt;
    }
    if (type == EXTENSION_RECORD_TYPE) {
      if (!ReadExtension(gif.get(), transparent)) {
        error = Reason(*gif, reader);
        return std::nullopt;
      }
      continue;
    }
    if (type != IMAGE_DESC_RECORD_TYPE) continue;
    if (DGifGetImageDesc(gif.get()) == GIF_ERROR) {
      error = Reason(*gif, reader);
      return std::nullopt;
    }
    const GifImageDesc& desc = gif->Image;
    // The image has its own size, separate from the screen's, and sizes the line buffer below.
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > kMaxPictureSide ||
        desc.Height > kMaxPictureSide) {
      error = SizeFault("the image", desc.Width, desc.Height);
      return std::nullopt;
    }
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr || map->Colors == nullptr) {
      error = "the picture has no colour table";
      return std::nullopt;
    }
    // Always 256 entries, so any pixel byte is a valid index even with a shorter table;
    // DrawPictureBytes relies on this outside mode 13.
    picture.palette.resize(256);
    for (int i = 0; i < map->ColorCount && i < 256; ++i) {
      picture.palette[i] = {map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue};
    }
    std::vector<GifPixelType> line(static_cast<size_t>(desc.Width));
    // Clips the decoded line to the screen, since the image may be placed partly or wholly outside
    // it.
    auto store_row = [&](int row) {
      const int y = desc.Top + row;
      if (y < 0 || y >= height) return;
      for (int col = 0; col < desc.Width; ++col) {
        const int x = desc.Left + col;
        if (x < 0 || x >= width) continue;
        picture.pixels[static_cast<size_t>(y) * width + x] =
            line[col] == transparent ? DecodedPicture::kUnderneath : line[col];
      }
    };
    if (desc.Interlace) {
      // Interlaced rows arrive in four passes. For a height of 10 they are 0, 8, then 4, then 2,
      // 6, then 1, 3, 5, 7, 9.
      static constexpr int kStart[4] = {0, 4, 2, 1}, kStep[4] = {8, 8, 4, 2};
      for (int pass = 0; pass < 4; ++pass) {
        for (int row = kStart[pass]; row < desc.Height; row += kStep[pass]) {
          if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) {
            error = "truncated or damaged image data";
            return std::nullopt;
          }
          store_row(row);
        }
      }
    } else {
      for (int row = 0; row < desc.Height; ++row) {
        // Rows that fall off the screen are decoded too, because the compressed data can only be
        // read in sequence.
        if (DGifGetLine(gif.get(), line.data(), desc.Width) == GIF_ERROR) {
          error = "truncated or damaged image data";
          return std::nullopt;
        }
        store_row(row);
      }
    }
    // Nothing after the first image is read, so a missing trailer or damage further on does not
    // matter.
    return picture;
  }
}

}  // namespace lumiere
