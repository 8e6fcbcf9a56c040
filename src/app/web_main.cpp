// lumiere in a web page: runs the course from its title (or from the screen
// a link names) until it ends, then, when the learner asks, again without
// reloading the page. The page reads the screen's description and texts,
// switches the corrected edition and names the screen a run starts at
// through the exported functions below (called while the program rests in a
// wait, or before it starts); it hears each screen entered by its link name,
// and the exercise's checks as events (lumiere:check, lumiere:solved), for
// what it reports of the learner's progress.
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "describe/wording.h"
#include "session/describe_screen.h"
#include "session/exercise_checks.h"
#include "session/screen_table.h"
#include "session/through_menus.h"
#include "platform/web_backend.h"

// The page's side (web/library.js).
extern "C" {
void lumiere_web_screen(const char* link_name);
void lumiere_web_exercise_checked(int correct, int solved);
}

namespace {

using namespace lumiere;

// The run in progress, for the page's reads.
struct Run {
  Services& sv;
  Globals& globals;
  ScreenId& current;
};
Run* g_run = nullptr;
// The page's choices of the texts, kept from one run to the next.
bool g_corrected = false;
bool g_english = false;
TextEdition g_edition = TextEdition::Original;

void ApplyEdition() {
  g_edition = g_english ? TextEdition::English : g_corrected ? TextEdition::Corrected : TextEdition::Original;
  if (g_run) g_run->sv.SetTextEdition(g_edition);
}
bool g_keyboard_pointing = false;  // kept from one run to the next
std::optional<ScreenId> g_start_at;  // the next run's screen (a link); the title when none

// The page hears of each screen the learner sees: its label, in the page's
// language, and its link name.
void ScreenShown(WebBackend& backend, ScreenId id) {
  const SpokenEdition spoken(g_edition);
  backend.SetScreenLabel(Say(FrenchScreenName(id)));
  lumiere_web_screen(std::string(LinkName(id)).c_str());
}

// Runs the screens until the course ends: empty when it ended well, else the
// fatal error's message. The one place the page catches exceptions: the web
// build lets this function alone catch (web/web.cmake), so every other call
// goes straight to its callee instead of through the exception trampoline.
extern "C" __attribute__((noinline)) void lumiere_web_run_screens(WebBackend& backend, Services& sv, Globals& globals,
                                                                ScreenId& current, std::optional<ThroughMenusBackend>& way,
                                                                std::string& error) {
  try {
    const ScreenObserver shown = [&backend](ScreenId id, Services&, Globals&) { ScreenShown(backend, id); };
    RunScreens(sv, globals, current, way ? SeenFromArrival(*way, shown) : shown);
  } catch (const ProgramExit&) {
    backend.Shutdown();
  } catch (const FatalError& fatal) {
    error = fatal.what();
  }
}

void RunOnce(WebBackend& backend) {
  Globals globals;
  ScreenId current = ScreenId::Start;
  ExerciseCheckWatch checks(backend, current, globals, [](bool correct, bool solved) {
    lumiere_web_exercise_checked(correct ? 1 : 0, solved ? 1 : 0);
  });
  // A link's screen is reached through the title and menus, unseen.
  std::optional<ThroughMenusBackend> way;
  if (const std::optional<ScreenId> link = std::exchange(g_start_at, std::nullopt)) way.emplace(checks, *link);
  // Services holds the screen's pixels and more (about 300 KB): on the heap,
  // as the WebAssembly stack is small.
  const auto services = std::make_unique<Services>(way ? static_cast<Backend&>(*way) : checks);
  Services& sv = *services;
  sv.SetPictureFolder("/pictures");
  sv.SetTextEdition(g_edition);
  sv.SetKeyboardPointing(g_keyboard_pointing);
  Run run{sv, globals, current};
  g_run = &run;
  std::string error;
  lumiere_web_run_screens(backend, sv, globals, current, way, error);
  backend.WaitForRestart(error);
  g_run = nullptr;
}

}  // namespace

extern "C" {

// What the page's live region reads: the screen's description, then its
// non-blank text rows (read back from the pixels), UTF-8, one a line.
__attribute__((used)) const char* lumiere_web_read_text() {
  static std::string text;
  text = g_run ? LiveRegionText(g_run->current, g_run->sv, g_run->globals) : std::string();
  return text.c_str();
}

// What the live region reads once the screen has settled: on a new screen
// the whole text as above; on the same screen only what changed since the
// last call (the sentences and rows not read then); empty when nothing did.
__attribute__((used)) const char* lumiere_web_read_changes() {
  static std::string heard, text;
  static ScreenId heard_screen = ScreenId::Start;
  static const Run* heard_run = nullptr;
  if (!g_run) return "";
  const std::string now = LiveRegionText(g_run->current, g_run->sv, g_run->globals);
  const bool same_screen = heard_run == g_run && heard_screen == g_run->current && !heard.empty();
  text = same_screen ? ChangedLiveText(heard, now) : now;
  heard = now;
  heard_screen = g_run->current;
  heard_run = g_run;
  return text.c_str();
}

// The corrected edition of the texts, on or off; from the next print on.
// The English edition carries the corrected facts, so it ignores this switch.
__attribute__((used)) void lumiere_web_set_corrected_edition(int on) {
  g_corrected = on != 0;
  ApplyEdition();
}

// The language of the course: 1 English, 0 French; from the next print and
// the next picture on.
__attribute__((used)) void lumiere_web_set_language(int english) {
  g_english = english != 0;
  ApplyEdition();
}

// The next run starts at the screen `link_name` names (the page's
// #lentille-convergente), as the title and menus would leave it; the runs
// after it at the title. 0, and the title, when no screen has that name.
__attribute__((used)) int lumiere_web_start_at(const char* link_name) {
  g_start_at = ScreenOfLinkName(link_name);
  return g_start_at ? 1 : 0;
}

// The screens' link names, separated by ", ", for the page's messages.
__attribute__((used)) const char* lumiere_web_link_names() {
  static const std::string names = LinkNamesList();
  return names.c_str();
}

// The page's "Navigation au clavier": the spectrum's labels by the arrows.
__attribute__((used)) void lumiere_web_set_keyboard_pointing(int on) {
  g_keyboard_pointing = on != 0;
  if (g_run) g_run->sv.SetKeyboardPointing(g_keyboard_pointing);
}

}  // extern "C"

int main() {
  WebBackend& backend = TheWebBackend();
  for (;;) RunOnce(backend);
}
