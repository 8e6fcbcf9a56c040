// lumiere: an interactive course on light and geometrical optics, in French.
// Opens a window (or runs headless on a script) and moves from screen to
// screen until the program ends.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/describing_backend.h"
#include "app/headless_session.h"
#include "app/options.h"
#include "app/screen_table.h"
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

int RunHeadlessMain(const Options& options) {
  std::ifstream file(options.script, std::ios::binary);
  if (!file) {
    std::cerr << "lumiere: cannot read the script " << options.script << "\n";
    return 2;
  }
  std::stringstream text;
  text << file.rdbuf();
  HeadlessOptions headless;
  const std::vector<std::string> folders = PictureFolders(options);
  headless.pictures_folder = folders.front();
  headless.more_picture_folders.assign(folders.begin() + 1, folders.end());
  headless.has_mouse = !options.no_mouse;
  headless.write_files = true;
  if (options.corrected_text) headless.text_edition = TextEdition::Corrected;
  headless.keep_captures = false;  // memory stays flat however long the script
  HeadlessResult result = RunHeadless(text.str(), headless);
  if (result.status == 2) std::cerr << "lumiere: " << result.error << "\n";
  if (result.status == 1 && !result.error.empty()) std::cerr << "lumiere: fatal error: " << result.error << "\n";
  return result.status;
}

#if LUMIERE_WITH_WINDOW
int RunWindowMain(const Options& options) {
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
  std::optional<DescribingBackend> describing;
  if (options.describe) describing.emplace(*sdl, std::cout);
  Backend* backend = describing ? &*describing : sdl.get();
  Services sv(*backend);
  sv.set_picture_folders(PictureFolders(options));
  if (options.corrected_text) sv.SetTextEdition(TextEdition::Corrected);
  Globals globals;
  ScreenId current = ScreenId::Start;
  if (describing) describing->Watch(&sv, &globals, &current);
  try {
    RunScreens(sv, globals, current);
  } catch (const ProgramExit& exit) {
    backend->Shutdown();
    return exit.status;
  } catch (const FatalError& fatal) {
    std::cerr << "lumiere: fatal error: " << fatal.what() << "\n";
    return 1;
  }
}
#else
int RunWindowMain(const Options&) {
  std::cerr << "lumiere: this build has no window (it was built without SDL2); run it with --headless --script FILE\n";
  return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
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
  return options.headless ? RunHeadlessMain(options) : RunWindowMain(options);
}
