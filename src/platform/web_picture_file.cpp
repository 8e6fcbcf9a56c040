// The web build's pictures: the page holds each one, in base64, in a script
// element named by its path (web/assemble_page.mjs); web/library.js decodes
// the one asked for. The title's picture comes before the module's script in
// the page, the others after it: a picture asked for before the page has
// been read to its end waits for it.
#include <emscripten.h>

#include "platform/picture_file.h"

// The page's side (web/library.js).
extern "C" {
// The picture's size in bytes, decoded and kept for the copy; -1 when the
// page has no picture at that path.
int lumiere_web_picture_size(const char* path);
// Copies the picture the last size was asked for into `to` and forgets it.
void lumiere_web_picture_copy(uint8_t* to);
}

namespace lumiere {

bool ReadPictureFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  const int size = lumiere_web_picture_size(path.c_str());
  if (size < 0) {
    error = kPictureNotFound;
    return false;
  }
  if (size == 0) {
    error = "empty file";
    return false;
  }
  if (static_cast<size_t>(size) > kMaxPictureFileBytes) {
    error = "file larger than 32 MiB";
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  lumiere_web_picture_copy(bytes.data());
  return true;
}

}  // namespace lumiere
