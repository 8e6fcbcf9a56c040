// Output files written whole; see whole_file.h.
#include "platform/whole_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <set>

namespace lumiere {
namespace {

namespace fs = std::filesystem;

// Writes a file so that its old content stays in place until the new content is complete. Open
// creates a temporary file beside the target, Write fills it, and Commit syncs it and renames it
// over the target; Abandon drops it instead. A target that exists but is not a regular file, such
// as a device, is written directly, and an empty temporary_ marks that case throughout. The first
// write error is kept in failure_ and reported by Commit.
constexpr int kTemporaryNameTries = 100;

bool Fail(std::string& error, int cause) {
  error = std::strerror(cause);
  return false;
}

std::string TemporaryPrefix(const fs::path& target) { return "." + target.filename().string() + "."; }

// A file name beside `target` that no one else uses: ".NAME.PID-N.tmp".
fs::path TemporaryBeside(const fs::path& target) {
  // The counter separates files made by this process, the process id those of others. The same
  // folder keeps the later rename within one directory.
  static std::atomic<unsigned> counter{0};
  fs::path name = target;
  name.replace_filename(TemporaryPrefix(target) + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
                        ".tmp");
  return name;
}

// The process id in a temporary name of `target` (".NAME.PID-N.tmp"), or 0.
long OwnerOfTemporary(const std::string& name, const std::string& prefix) {
  // The length test keeps the prefix and the ".tmp" ending from overlapping. For "a.txt",
  // ".a.txt.1234-7.tmp" gives 1234, while ".a.txt.1234.tmp" has no dash and gives 0.
  if (name.size() <= prefix.size() + 4 || name.compare(0, prefix.size(), prefix) != 0 ||
      name.compare(name.size() - 4, 4, ".tmp") != 0) {
    return 0;
  }
  const char* begin = name.data() + prefix.size();
  const char* end = name.data() + name.size() - 4;
  long pid = 0;
  auto [dash, ec] = std::from_chars(begin, end, pid);
  if (ec != std::errc() || dash == end || *dash != '-' || dash + 1 == end) return 0;
  long counter = 0;
  auto [rest, ec2] = std::from_chars(dash + 1, end, counter);
  return ec2 == std::errc() && rest == end ? pid : 0;
}

// Removes the temporary files of `target` whose process has gone (killed
// between writing and renaming); once per target and run, so a folder of
// many outputs is not read again at each write.
void RemoveStaleTemporaries(const fs::path& target) {
  static std::mutex mutex;
  static std::set<std::string> cleaned;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!cleaned.insert(target.string()).second) return;
  }
  const std::string prefix = TemporaryPrefix(target);
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const long pid = OwnerOfTemporary(it->path().filename().string(), prefix);
    // Zero and negative ids would make kill address process groups. This process's own files are
    // skipped because another write may still be using them.
    if (pid <= 0 || pid == ::getpid()) continue;
    // Signal 0 only tests for existence. Another error, such as EPERM for another user's process,
    // means it still exists, so its file stays.
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlink(it->path().c_str());
  }
}

}  // namespace

bool ReplacedFile::Open(const std::string& path, std::string& error) {
  // Reopening drops an unfinished write, with its temporary file, before the state is reset.
  Abandon();
  failure_ = 0;
  keepMode_ = false;
  if (path.empty() || path.find('\0') != std::string::npos) return Fail(error, EINVAL);
  struct stat about {};
  const bool exists = ::stat(path.c_str(), &about) == 0;  // follows a symbolic link
  if (exists && S_ISDIR(about.st_mode)) return Fail(error, EISDIR);
  if (exists && !S_ISREG(about.st_mode)) {
    fd_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd_ < 0) return Fail(error, errno);
    target_ = path;
    temporary_.clear();
    return true;
  }
  // A link to a file is kept: the file it names is the one replaced.
  fs::path target = path;
  std::error_code ec;
  if (exists && fs::is_symlink(fs::symlink_status(path, ec))) {
    // Renaming over the link's own path would replace the link and leave the file it names
    // unchanged.
    const fs::path named = fs::canonical(path, ec);
    if (!ec) target = named;
  }
  if (exists) {
    mode_ = about.st_mode & 07777;
    keepMode_ = true;
  }
  int cause = EEXIST;
  // O_EXCL refuses a name already taken, and only that error leads to another try with the next
  // counter value; any other ends the loop.
  for (int attempt = 0; attempt < kTemporaryNameTries && cause == EEXIST; ++attempt) {
    const fs::path temporary = TemporaryBeside(target);
    fd_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    cause = fd_ < 0 ? errno : 0;
    if (fd_ >= 0) temporary_ = temporary.string();
  }
  if (fd_ < 0) return Fail(error, cause);
  target_ = target.string();
  return true;
}

bool ReplacedFile::Write(std::string_view bytes) {
  if (fd_ < 0 || failure_ != 0) return false;
  // write may accept fewer bytes than asked, so the loop goes on from where it stopped; an
  // interrupted call is simply repeated.
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      failure_ = errno;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ReplacedFile::Commit(std::string& error) {
  if (fd_ < 0) return Fail(error, EBADF);
  int cause = failure_;
  if (cause == 0 && !temporary_.empty()) {
    if (keepMode_ && ::fchmod(fd_, static_cast<mode_t>(mode_)) != 0) cause = errno;
    // Syncing before the rename keeps the target's name from pointing at data that has not reached
    // the disk.
    if (cause == 0 && ::fsync(fd_) != 0) cause = errno;
  }
  // close can report a write error too, but an earlier cause takes precedence.
  if (::close(fd_) != 0 && cause == 0) cause = errno;
  fd_ = -1;
  if (temporary_.empty()) return cause == 0 || Fail(error, cause);
  if (cause == 0 && std::rename(temporary_.c_str(), target_.c_str()) != 0) cause = errno;
  if (cause != 0) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return Fail(error, cause);
  }
  temporary_.clear();
  // Runs only after a successful rename, when this write's own temporary name is already gone.
  RemoveStaleTemporaries(target_);
  return true;
}

void ReplacedFile::Abandon() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error) {
  ReplacedFile file;
  if (!file.Open(path, error)) return false;
  // The result can be ignored: a failed write stays in failure_, so Commit removes the temporary
  // file and returns the error.
  file.Write(bytes);
  return file.Commit(error);
}

}  // namespace lumiere
