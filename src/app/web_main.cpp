// lumiere in a web page: runs the course from its title until it ends, then,
// when the learner asks, again from the title without reloading the page.
// The page reads the text on screen and the screen's description through the
// exported functions below (called while the program rests in a wait).
#include <string>

#include "app/screen_labels.h"
#include "app/screen_table.h"
#include "app/text_readback.h"
#include "platform/web_backend.h"

namespace {

using namespace lumiere;

Services* g_services = nullptr;  // the run in progress, for the page's reads

void RunOnce(WebBackend& backend) {
  Services sv(backend);
  g_services = &sv;
  sv.set_picture_folder("/pictures");
  Globals globals;
  ScreenId current = ScreenId::Start;
  std::string error;
  try {
    RunScreens(sv, globals, current,
               [&backend](ScreenId id, Services&, Globals&) { backend.SetScreenLabel(FrenchScreenName(id)); });
  } catch (const ProgramExit&) {
    backend.Shutdown();
  } catch (const FatalError& fatal) {
    error = fatal.what();
  }
  backend.WaitForRestart(error);
  g_services = nullptr;
}

}  // namespace

extern "C" {

// The text grid on screen, read back from the pixels as the headless `text`
// command does: UTF-8, one line per row.
__attribute__((used)) const char* lumiere_web_read_text() {
  static std::string text;
  text = g_services ? ReadTextGrid(g_services->frame()) : std::string();
  return text.c_str();
}

// A French description of the current screen for the page's live region,
// read before the screen's texts; empty while the program has none.
__attribute__((used)) const char* lumiere_web_describe() { return ""; }

// Whether the page may offer the corrected spelling, and the switch itself.
__attribute__((used)) int lumiere_web_has_corrected_edition() { return 0; }
__attribute__((used)) void lumiere_web_set_corrected_edition(int) {}

}  // extern "C"

int main() {
  WebBackend& backend = TheWebBackend();
  for (;;) RunOnce(backend);
}
