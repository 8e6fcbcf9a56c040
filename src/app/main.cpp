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
#include "app/run_files.h"
#include "session/recording_backend.h"
#include "session/replay_backend.h"
#include "session/screen_table.h"
#include "session/script.h"
#include "session/through_menus.h"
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

// True when `message` is empty (nothing refused); else says it, false.
bool Accepted(const std::string& message) {
  if (message.empty()) return true;
  std::cerr << "lumiere: " << message << "\n";
  return false;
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

// The script of --script or --replay; false after saying why.
bool LoadScript(const std::string& path, Script& script) {
  ScriptError error;
  if (LoadScriptFile(path, script, error)) return true;
  std::cerr << "lumiere: " << ScriptErrorMessage(error) << "\n";
  return false;
}

std::string RecordHeader(const std::vector<std::string>& args, const Options& chosen) {
  char when[32] = "";
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc)) std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S UTC", &utc);
  std::string options;
  for (const std::string& arg : args) options += " " + arg;
  // A session started at a screen replays from that screen.
  const std::string at = chosen.screen ? " --ecran " + std::string(LinkName(*chosen.screen)) : "";
  return std::string("# lumiere ") + LUMIERE_VERSION + ", a session recorded " + when + "\n" +
         "# options:" + options + "\n" +
         "# replay: lumiere --headless --script FILE" + at + ", or lumiere --replay FILE" + at + " in the window\n";
}

int RunHeadlessMain(const Options& options, const std::vector<std::string>& args) {
  Script script;
  if (!LoadScript(options.script, script)) return 2;
  const std::vector<std::string> folders = PictureFolders(options);
  if (!Accepted(CheckUselessOptions(options, script)) || !Accepted(CheckOutputsAgainstInputs(options, &script, folders))) {
    return 2;
  }
  HeadlessOptions headless;
  headless.picturesFolder = folders.front();
  headless.morePictureFolders.assign(folders.begin() + 1, folders.end());
  headless.hasMouse = !options.noMouse;
  headless.writeFiles = true;
  headless.textEdition = EditionOf(options);
  headless.keepCaptures = false;  // memory stays flat however long the script
  headless.gifPath = options.gif;
  headless.clipPointer = options.pointer ? ClipPointer::Drawn : ClipPointer::Hidden;
  headless.linkScreen = options.screen;
  if (!options.record.empty()) {
    headless.recordOpen = true;
    headless.recordForce = options.force;
    headless.recordPath = options.record;
    headless.recordHeader = RecordHeader(args, options);
  }
  HeadlessResult result = RunHeadless(std::move(script), headless);
  if (result.status == 2) std::cerr << "lumiere: " << result.error << "\n";
  if (result.status == 1 && !result.error.empty()) std::cerr << "lumiere: fatal error: " << result.error << "\n";
  return result.status;
}

#if LUMIERE_WITH_WINDOW
int RunWindowMain(const Options& options, const std::vector<std::string>& args) {
  Script replay;
  if (!options.replay.empty()) {
    if (!LoadScript(options.replay, replay)) return 2;
  }
  if (!Accepted(CheckOutputsAgainstInputs(options, nullptr, PictureFolders(options)))) return 2;
  WindowOptions window;
  window.scale = options.scale;
  window.fullscreen = options.fullscreen;
  window.scaling = options.integer_scale ? Scaling::Whole : Scaling::Sharp;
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
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> recordFile(nullptr, std::fclose);  // outlives the recorder
  std::unique_ptr<Backend> replayer;
  std::unique_ptr<RecordingBackend> recorder;
  Backend* program_backend = describing ? &*describing : sdl.get();
  if (!options.replay.empty()) {
    replayer = std::make_unique<ReplayBackend>(*program_backend, std::move(replay.events), replay.endUs);
    program_backend = replayer.get();
  }
  if (!options.record.empty()) {
    // Opened only now that the window is there: a start that fails leaves no file.
    std::string record_error;
    recordFile.reset(OpenRecording(options.record, options.force, record_error));
    if (!recordFile) {
      std::cerr << "lumiere: " << record_error << "\n";
      return 1;
    }
    recorder = std::make_unique<RecordingBackend>(*program_backend, recordFile.get(), options.record, RecordHeader(args, options));
    program_backend = recorder.get();
  }
  // A linked screen: the way through the title and menus runs unseen above them all.
  std::optional<ThroughMenusBackend> way;
  if (options.screen) way.emplace(*program_backend, *options.screen);
  Services sv(way ? static_cast<Backend&>(*way) : *program_backend);
  sv.SetPictureFolders(PictureFolders(options));
  sv.SetTextEdition(EditionOf(options));
  if (options.describe) sv.SetKeyboardPointing(true);  // the spectrum's labels by the arrows
  Globals globals;
  ScreenId current = ScreenId::Start;
  if (describing) describing->Watch(&sv, &globals, &current);
  try {
    RunScreens(sv, globals, current, way ? SeenFromArrival(*way) : ScreenObserver{});
  } catch (const ProgramExit& exit) {
    program_backend->Shutdown();
    if (recorder) recorder->Finish();
    return recorder && recorder->writeFailed() ? 1 : exit.status;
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
  if (!Accepted(CheckOutputOptions(options))) return 2;
  return options.headless ? RunHeadlessMain(options, args) : RunWindowMain(options, args);
}
