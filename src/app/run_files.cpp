// The run's files checked before it starts; see run_files.h.
#include "app/run_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <optional>

namespace lumiere {
namespace {

namespace fs = std::filesystem;

// One file of the run, as the system knows it: the same inode when it exists,
// else the same absolute path with its links resolved.
struct FileIdentity {
  // Stays false whenever stat fails, whatever the reason; the comparison then rests on the path
  // alone.
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string path;

  explicit FileIdentity(const std::string& name) {
    // stat follows symbolic links, so a link and its target get the same device and inode.
    struct stat about {};
    if (::stat(name.c_str(), &about) == 0) {
      exists = true;
      device = about.st_dev;
      inode = about.st_ino;
    }
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and normalises the rest, so an
    // output not yet created can still be compared. If out links to /data, out/new.gif becomes
    // /data/new.gif. The error_code overloads report failure without throwing.
    const fs::path resolved = fs::weakly_canonical(fs::absolute(name, ec), ec);
    path = ec ? name : resolved.string();
  }
  // An inode number is unique only within its device, so both must match; hard links to one file
  // therefore compare equal. When either side is missing, the resolved paths decide.
  bool operator==(const FileIdentity& other) const {
    if (exists && other.exists) return device == other.device && inode == other.inode;
    return path == other.path;
  }
};

struct RunFile {
  std::string path;
  // Ends the sentence "the file is ..." in the messages. It points at string literals, so nothing
  // owns or frees it.
  const char* role;  // "the script of this run"...
};

// True only for an existing .gif directly inside one of the folders: a new file overwrites no
// picture, and subfolders are not searched. The path is already resolved, so the extension and
// parent are those of a link's target.
bool IsPictureOfTheRun(const FileIdentity& output, const std::vector<std::string>& folders) {
  if (!output.exists) return false;
  const fs::path file(output.path);
  std::string extension = file.extension().string();
  // Lowers ASCII letters only, whatever the locale: .GIF and .Gif both become .gif.
  for (char& c : extension) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (extension != ".gif") return false;
  for (const std::string& folder : folders) {
    // Folders are compared by identity too, so a relative or linked spelling of the same folder
    // matches.
    if (FileIdentity(folder) == FileIdentity(file.parent_path().string())) return true;
  }
  return false;
}

// Returns the role of the first file that matches, so the order of `files` picks the wording; the
// picture folders are tried last.
std::optional<std::string> Clash(const std::string& output, const std::vector<RunFile>& files,
                                 const std::vector<std::string>& pictureFolders) {
  const FileIdentity identity(output);
  for (const RunFile& file : files) {
    // An empty path is an option that was not given, so it can clash with nothing.
    if (!file.path.empty() && FileIdentity(file.path) == identity) return std::string(file.role);
  }
  if (IsPictureOfTheRun(identity, pictureFolders)) return std::string("a picture of the run");
  return std::nullopt;
}

const char* CommandOf(ScriptOutput::Kind kind) {
  switch (kind) {
    case ScriptOutput::Kind::Shot: return "shot";
    case ScriptOutput::Kind::Text: return "text";
    case ScriptOutput::Kind::State: return "state";
    case ScriptOutput::Kind::Describe: return "describe";
    case ScriptOutput::Kind::GifStart:
    case ScriptOutput::Kind::GifEnd: return "gif";
  }
  return "";
}

}  // namespace

std::string CheckOutputOptions(const Options& options) {
  for (const auto& [name, path] : {std::pair{"--gif", &options.gif}, std::pair{"--record", &options.record}}) {
    std::error_code ec;
    // A path that does not exist yet is not a directory, so a new file name passes.
    if (!path->empty() && fs::is_directory(*path, ec)) {
      return std::string("option ") + name + " needs a file name, and " + VisibleText(*path) + " is a folder";
    }
  }
  return {};
}

std::string CheckUselessOptions(const Options& options, const Script& script) {
  if (options.pointer && options.gif.empty() && !script.hasClipLines) {
    return "option --pointer does nothing without --gif FILE or a gif line in the script";
  }
  return {};
}

// Options are checked before script lines, and script lines in their order; only the first clash
// is reported.
std::string CheckOutputsAgainstInputs(const Options& options, const Script* script,
                                      const std::vector<std::string>& pictureFolders) {
  const std::vector<RunFile> inputs = {{options.script, "the script of this run"},
                                       {options.replay, "the script this run replays"}};
  // --gif and --record are written as the run goes: no other output may be either.
  std::vector<RunFile> read_or_streamed = inputs;
  read_or_streamed.push_back({options.record, "the recording of this run (--record)"});
  read_or_streamed.push_back({options.gif, "the animated picture of this run (--gif)"});

  auto others = [&](const std::string& own) {
    std::vector<RunFile> files = inputs;
    // Without this exception --record would clash with itself. If --gif and --record name the same
    // file, the --gif pass reports it.
    if (own != "--record") files.push_back({options.record, "the recording of this run (--record)"});
    return files;
  };
  for (const char* name : {"--gif", "--record"}) {
    const std::string& path = std::string(name) == "--gif" ? options.gif : options.record;
    if (path.empty()) continue;
    if (std::optional<std::string> clash = Clash(path, others(name), pictureFolders)) {
      return std::string("option ") + name + " " + VisibleText(path) + ": the file is " + *clash;
    }
  }
  // The options are already checked here; without a script there are no lines left to check.
  if (!script) return {};
  for (const ScriptEvent& event : script->events) {
    if (!event.isOutput() || event.output().kind == ScriptOutput::Kind::GifEnd) continue;
    const ScriptOutput& output = event.output();
    // Script lines are compared with the inputs and the streamed files, not with each other, so
    // two lines may name the same file.
    if (std::optional<std::string> clash = Clash(output.path, read_or_streamed, pictureFolders)) {
      return "script line " + std::to_string(output.lineNumber) + ": " + CommandOf(output.kind) + " " +
             VisibleText(output.path) + ": the file is " + *clash;
    }
  }
  return {};
}

}  // namespace lumiere
