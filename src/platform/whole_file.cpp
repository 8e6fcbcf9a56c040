#include "platform/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace lumiere {
namespace {

bool Fail(std::string& error) {
  error = std::strerror(errno);
  return false;
}

// All of `bytes` to `fd`, then closed; errno tells why not.
bool WriteAllAndClose(int fd, std::string_view bytes) {
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int cause = errno;
      ::close(fd);
      errno = cause;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return ::close(fd) == 0;
}

// A file name beside `target` that no one else uses: ".NAME.PID-N.tmp".
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::filesystem::path name = target;
  name.replace_filename("." + target.filename().string() + "." + std::to_string(::getpid()) + "-" +
                        std::to_string(counter++) + ".tmp");
  return name;
}

}  // namespace

bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);  // follows a symbolic link
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    return (fd >= 0 && WriteAllAndClose(fd, bytes)) || Fail(error);
  }
  // A link to a file is kept: the file it names is the one replaced.
  fs::path target = path;
  if (fs::exists(status) && fs::is_symlink(fs::symlink_status(path, ec))) target = fs::canonical(path, ec);
  if (ec) target = path;
  fs::path temporary;
  int fd = -1;
  do {
    temporary = TemporaryBeside(target);
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EEXIST);
  if (fd < 0) return Fail(error);
  if (!WriteAllAndClose(fd, bytes) || std::rename(temporary.c_str(), target.c_str()) != 0) {
    const int cause = errno;
    ::unlink(temporary.c_str());
    errno = cause;
    return Fail(error);
  }
  return true;
}

}  // namespace lumiere
