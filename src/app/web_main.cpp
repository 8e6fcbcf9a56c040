// lumiere in a web page: runs the course from its title until it ends, then,
// when the learner asks, again from the title without reloading the page.
// The page reads the screen's description and texts and switches the
// corrected edition through the exported functions below (called while the
// program rests in a wait).
#include <memory>
#include <string>

#include "describe/wording.h"
#include "session/describe_screen.h"
#include "session/screen_table.h"
#include "platform/web_backend.h"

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

void RunOnce(WebBackend& backend) {
  // Services holds the screen's pixels and more (about 300 KB): on the heap,
  // as the WebAssembly stack is small.
  const auto services = std::make_unique<Services>(backend);
  Services& sv = *services;
  sv.SetPictureFolder("/pictures");
  sv.SetTextEdition(g_edition);
  sv.SetKeyboardPointing(g_keyboard_pointing);
  Globals globals;
  ScreenId current = ScreenId::Start;
  Run run{sv, globals, current};
  g_run = &run;
  std::string error;
  try {
    RunScreens(sv, globals, current,
               [&backend](ScreenId id, Services&, Globals&) {
                 const SpokenEdition spoken(g_edition);
                 backend.SetScreenLabel(Say(FrenchScreenName(id)));
               });
  } catch (const ProgramExit&) {
    backend.Shutdown();
  } catch (const FatalError& fatal) {
    error = fatal.what();
  }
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
