// lumiere: an interactive course on light and geometrical optics, in French.
// Opens a window (or runs headless on a script) and moves from screen to
// screen until the program ends.
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <clocale>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "session/describing_backend.h"
#include "session/headless_session.h"
#include "app/options.h"
#include "session/recording_backend.h"
#include "session/replay_backend.h"
#include "session/screen_table.h"
#include "session/script.h"
#if LUMIERE_WITH_WINDOW
#include "platform/sdl_backend.h"
#endif

namespace {

using namespace lumiere;

// The folders a picture is looked for in, in order: --pictures DIR alone,
// else pictures/ beside the executable, then the installed folder:
// share/lumiere/pictures next to the bin/ the program runs from (wherever the
// installation was put), then the one of the configured prefix.
std::vector<std::string> PictureFolders(const Options& options) {
  if (!options.pictures.empty()) return {options.pictures};
  std::vector<std::string> folders;
  auto add = [&](const std::filesystem::path& folder) {
    const std::string name = folder.lexically_normal().string();
    if (std::find(folders.begin(), folders.end(), name) == folders.end()) folders.push_back(name);
  };
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    add(exe.parent_path() / "pictures");
    add(exe.parent_path().parent_path() / "share/lumiere/pictures");
  }
  add(std::filesystem::path(LUMIERE_SHARE_DIR) / "pictures");
  return folders;
}

// The character set of the environment's locale, or C.UTF-8 when that one is
// not UTF-8 (the C locale of a bare session): the window system's library
// then takes the window's title as UTF-8 and the window manager shows
// "Lumière", not "LumiÃ¨re". Only the character type category: numbers,
// dates and messages keep the C locale's forms.
void UseUtf8CharacterSet() {
  if (std::setlocale(LC_CTYPE, "") && std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C");
}

bool ReadScriptFile(const std::string& path, std::string& text) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::cerr << "lumiere: cannot read the script " << path << "\n";
    return false;
  }
  std::stringstream content;
  content << file.rdbuf();
  text = content.str();
  return true;
}

// The file --record writes: never one that exists, unless --force.
struct RecordFile {
  std::FILE* file = nullptr;
  ~RecordFile() {
    if (file) std::fclose(file);
  }
  bool Open(const Options& options) {
    file = std::fopen(options.record.c_str(), options.force ? "w" : "wx");
    if (file) return true;
    std::cerr << "lumiere: cannot record to " << options.record << ": " << std::strerror(errno)
              << (errno == EEXIST ? " (--force replaces it)" : "") << "\n";
    return false;
  }
};

std::string RecordHeader(const std::vector<std::string>& args) {
  char when[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
  std::string options;
  for (const std::string& arg : args) options += " " + arg;
  return std::string("# lumiere ") + LUMIERE_VERSION + ", a session recorded " + when + "\n" +
         "# options:" + options + "\n" +
         "# replay: lumiere --headless --script FILE, or lumiere --replay FILE in the window\n";
}

int RunHeadlessMain(const Options& options, const std::vector<std::string>& args) {
  std::string text;
  if (!ReadScriptFile(options.script, text)) return 2;
  HeadlessOptions headless;
  const std::vector<std::string> folders = PictureFolders(options);
  headless.pictures_folder = folders.front();
  headless.more_picture_folders.assign(folders.begin() + 1, folders.end());
  headless.has_mouse = !options.no_mouse;
  headless.write_files = true;
  headless.text_edition = EditionOf(options);
  headless.keep_captures = false;  // memory stays flat however long the script
  headless.gif_path = options.gif;
  headless.clip_pointer = options.pointer ? ClipPointer::Drawn : ClipPointer::Hidden;
  RecordFile record;
  if (!options.record.empty()) {
    if (!record.Open(options)) return 1;
    headless.record_file = record.file;
    headless.record_path = options.record;
    headless.record_header = RecordHeader(args);
  }
  HeadlessResult result = RunHeadless(text, headless);
  if (result.status == 2) std::cerr << "lumiere: " << result.error << "\n";
  if (result.status == 1 && !result.error.empty()) std::cerr << "lumiere: fatal error: " << result.error << "\n";
  return result.status;
}

#if LUMIERE_WITH_WINDOW
int RunWindowMain(const Options& options, const std::vector<std::string>& args) {
  Script replay;
  if (!options.replay.empty()) {
    std::string text;
    if (!ReadScriptFile(options.replay, text)) return 2;
    std::istringstream in(text);
    ScriptError bad;
    if (!ParseScript(in, replay, bad)) {
      std::cerr << "lumiere: script line " << bad.line_number << ": " << bad.line << ": " << bad.reason << "\n";
      return 2;
    }
  }
  RecordFile record;
  if (!options.record.empty() && !record.Open(options)) return 1;
  WindowOptions window;
  window.scale = options.scale;
  window.fullscreen = options.fullscreen;
  window.stats = options.stats;
  std::string error;
  std::unique_ptr<Backend> sdl = MakeSdlBackend(window, error);
  if (!sdl) {
    std::cerr << "lumiere: cannot open a window: " << error << "\n";
    return 1;
  }
  // Decorators over the window: the replay under the recorder, so that a
  // recording of a replay holds the demonstration and what followed it.
  std::optional<DescribingBackend> describing;
  if (options.describe) describing.emplace(*sdl, std::cout);
  std::unique_ptr<Backend> replayer, recorder;
  Backend* program_backend = describing ? &*describing : sdl.get();
  if (!options.replay.empty()) {
    replayer = std::make_unique<ReplayBackend>(*program_backend, std::move(replay.events), replay.end_us);
    program_backend = replayer.get();
  }
  if (record.file) {
    recorder = std::make_unique<RecordingBackend>(*program_backend, record.file, options.record, RecordHeader(args));
    program_backend = recorder.get();
  }
  Services sv(*program_backend);
  sv.set_picture_folders(PictureFolders(options));
  sv.SetTextEdition(EditionOf(options));
  if (options.describe) sv.SetKeyboardPointing(true);  // the spectrum's labels by the arrows
  Globals globals;
  ScreenId current = ScreenId::Start;
  if (describing) describing->Watch(&sv, &globals, &current);
  try {
    RunScreens(sv, globals, current);
  } catch (const ProgramExit& exit) {
    program_backend->Shutdown();
    return exit.status;
  } catch (const FatalError& fatal) {
    std::cerr << "lumiere: fatal error: " << fatal.what() << "\n";
    return 1;
  }
}
#else
int RunWindowMain(const Options&, const std::vector<std::string>&) {
  std::cerr << "lumiere: this build has no window (it was built without SDL2); run it with --headless --script FILE\n";
  return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  UseUtf8CharacterSet();
  std::vector<std::string> args(argv + 1, argv + argc);
  Options options;
  std::string error;
  if (!ParseOptions(args, options, error)) {
    std::cerr << "lumiere: " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << UsageText();
    return 0;
  }
  if (options.version) {
    std::cout << "lumiere " << LUMIERE_VERSION << "\n";
    return 0;
  }
  return options.headless ? RunHeadlessMain(options, args) : RunWindowMain(options, args);
}
