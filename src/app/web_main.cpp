// lumiere in a web page: runs the course from its title until it ends, then,
// when the learner asks, again from the title without reloading the page.
// The page reads the screen's description and texts and switches the
// corrected edition through the exported functions below (called while the
// program rests in a wait). The exercise's checks reach the page as events
// (lumiere:check, lumiere:solved), for what it reports of the learner's progress.
#include <memory>
#include <string>

#include "session/describe_screen.h"
#include "session/exercise_checks.h"
#include "session/screen_table.h"
#include "platform/web_backend.h"

// The page's side (web/library.js).
extern "C" {
void lumiere_web_exercise_checked(int correct, int solved);
void lumiere_web_page_event(const char* type, const char* name);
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
TextEdition g_edition = TextEdition::Original;  // kept from one run to the next
bool g_keyboard_pointing = false;               // the same

// --- The page's screen events (lumiere:screen, lumiere:end, lumiere:restart)
// under the screens' link names, until the page's links emit their own:
// then this block and its three calls below give way to those. ---

void InterimScreenEvent(const char* type, ScreenId id) {
  lumiere_web_page_event(type, std::string(LinkName(id)).c_str());
}

// --- end of the interim screen events ---

void RunOnce(WebBackend& backend) {
  Globals globals;
  ScreenId current = ScreenId::Start;
  ExerciseCheckWatch checks(backend, current, globals, [](bool correct, bool solved) {
    lumiere_web_exercise_checked(correct ? 1 : 0, solved ? 1 : 0);
  });
  // Services holds the screen's pixels and more (about 300 KB): on the heap,
  // as the WebAssembly stack is small.
  const auto services = std::make_unique<Services>(checks);
  Services& sv = *services;
  sv.set_picture_folder("/pictures");
  sv.SetTextEdition(g_edition);
  sv.SetKeyboardPointing(g_keyboard_pointing);
  Run run{sv, globals, current};
  g_run = &run;
  std::string error;
  try {
    RunScreens(sv, globals, current, [&backend](ScreenId id, Services&, Globals&) {
      backend.SetScreenLabel(FrenchScreenName(id));
      InterimScreenEvent("lumiere:screen", id);
    });
  } catch (const ProgramExit&) {
    backend.Shutdown();
  } catch (const FatalError& fatal) {
    error = fatal.what();
  }
  InterimScreenEvent("lumiere:end", current);
  backend.WaitForRestart(error);
  lumiere_web_page_event("lumiere:restart", "");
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
__attribute__((used)) void lumiere_web_set_corrected_edition(int on) {
  g_edition = on ? TextEdition::Corrected : TextEdition::Original;
  if (g_run) g_run->sv.SetTextEdition(g_edition);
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
