// A picture file read whole from the disk; see picture_file.h.
#include "platform/picture_file.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>


namespace lumiere {

// `error` is written only on failure, and `bytes` holds a usable picture only after true: a short
// read leaves it resized and partly filled.
bool ReadPictureFile(const std::string& path, std::vector<uint8_t>& bytes, std::string& error) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    error = errno == ENOENT ? kPictureNotFound : std::strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "it is a directory, not a picture file";
    return false;
  }
  // Exactly 33,554,432 bytes still pass; one more is refused before the resize below allocates
  // anything.
  if (static_cast<uint64_t>(info.st_size) > kMaxPictureFileBytes) {
    error = "file larger than 32 MiB";
    return false;
  }
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    error = std::strerror(errno);
    return false;
  }
  bytes.resize(static_cast<size_t>(info.st_size));
  const size_t got = bytes.empty() ? 0 : std::fread(bytes.data(), 1, bytes.size(), file);
  // The error flag has to be read before fclose, which ends the stream's life.
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  // A file that shrank after stat gives a short count without a stream error, so both are tested.
  if (failed || got != bytes.size()) {
    error = "read error";
    return false;
  }
  if (bytes.empty()) {
    error = "empty file";
    return false;
  }
  return true;
}

}  // namespace lumiere
