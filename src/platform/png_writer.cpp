#include "platform/png_writer.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/whole_file.h"

namespace lumiere {
namespace {

// Where libpng puts the encoded bytes and its error message. libpng reports
// an error by a long jump, so everything it can jump over is plain data.
struct PngOutput {
  unsigned char* data = nullptr;  // malloc'd
  size_t size = 0, capacity = 0;
  char message[160] = "";
};

[[noreturn]] void OnPngError(png_structp png, png_const_charp message) {
  auto* out = static_cast<PngOutput*>(png_get_error_ptr(png));
  std::snprintf(out->message, sizeof out->message, "%s", message);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void AppendBytes(png_structp png, png_bytep bytes, png_size_t length) {
  auto* out = static_cast<PngOutput*>(png_get_io_ptr(png));
  if (length > out->capacity - out->size) {
    const size_t capacity = std::max(out->capacity * 2, out->size + length);
    void* grown = std::realloc(out->data, capacity);
    if (grown == nullptr) png_error(png, "out of memory");
    out->data = static_cast<unsigned char*>(grown);
    out->capacity = capacity;
  }
  std::memcpy(out->data + out->size, bytes, length);
  out->size += length;
}

void NoFlush(png_structp) {}

// The encoding between libpng's jump point and its end: no object here has
// a destructor, and the row buffer belongs to the caller.
bool EncodeRows(const Frame& frame, png_bytep row, PngOutput& out) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, OnPngError, OnPngWarning);
  if (png == nullptr) {
    std::snprintf(out.message, sizeof out.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    if (info == nullptr) std::snprintf(out.message, sizeof out.message, "out of memory");
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &out, AppendBytes, NoFlush);
  png_set_IHDR(png, info, static_cast<png_uint_32>(frame.width), static_cast<png_uint_32>(frame.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // Flat colour areas compress almost as well unfiltered, in two thirds of the time.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_write_info(png, info);
  for (int y = 0; y < frame.height; ++y) {
    for (int x = 0; x < frame.width; ++x) {
      const Rgb c = frame.palette[frame.At(x, y)];
      row[x * 3] = c.r;
      row[x * 3 + 1] = c.g;
      row[x * 3 + 2] = c.b;
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool EncodePng(const Frame& frame, std::string& bytes, std::string& error) {
  std::vector<png_byte> row(static_cast<size_t>(frame.width) * 3);
  PngOutput out;
  const bool encoded = EncodeRows(frame, row.data(), out);
  if (encoded) bytes.assign(reinterpret_cast<const char*>(out.data), out.size);
  std::free(out.data);
  if (!encoded) error = std::string("PNG encoding failed: ") + out.message;
  return encoded;
}

bool WritePng(const Frame& frame, const std::string& path, std::string& error) {
  std::string bytes;
  return EncodePng(frame, bytes, error) && WriteFileWhole(path, bytes, error);
}

}  // namespace lumiere
