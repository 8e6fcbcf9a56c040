// Output files written whole or not at all: written under a temporary name
// beside the target (".NAME.PID-N.tmp"), flushed to the disk, then renamed
// over the target, so a full disk, a crash or a power cut leaves
// either the old file or the new one whole.
//
// The replacement is a new file: it takes the mode of the file it replaces
// (a 0600 file stays 0600), while hard links to the old file keep the old
// contents. A link to a file is followed: the file it names is replaced. A
// path naming something other than a regular file or a folder (a device, a
// pipe) is written in place. Temporary files of the same name that a killed
// run left behind (their process is gone) are removed the first time the
// target is written whole.
#pragma once

#include <string>
#include <string_view>

namespace lumiere {

// Writes `bytes` as the file `path` through a ReplacedFile; false with the
// system's reason ("No space left on device") on failure.
bool WriteFileWhole(const std::string& path, std::string_view bytes, std::string& error);

class ReplacedFile {
 public:
  ReplacedFile() = default;
  ReplacedFile(const ReplacedFile&) = delete;
  ReplacedFile& operator=(const ReplacedFile&) = delete;
  ~ReplacedFile() { Abandon(); }

  // Creates the temporary file beside `path`; false with the system's reason
  // ("No such file or directory", "Permission denied", "Is a directory").
  bool Open(const std::string& path, std::string& error);
  // Appends `bytes`; false once a write failed (Commit then says why).
  bool Write(std::string_view bytes);
  // Flushes and renames over the target; false with the reason of the
  // first failure, and nothing is left of the temporary file.
  bool Commit(std::string& error);
  // Removes the temporary file, if any.
  void Abandon();

  bool isOpen() const { return fd_ >= 0; }
  bool writeFailed() const { return failure_ != 0; }

 private:
  int fd_ = -1;
  std::string target_, temporary_;  // temporary_ empty: written in place
  int failure_ = 0;                 // errno of the first failed write
  unsigned mode_ = 0;               // the replaced file's permissions
  bool keepMode_ = false;
};

}  // namespace lumiere
