/*
 * Runs a mirror or lens screen as a loop of three steps: draw, test for leaving, read input. An
 * arrow key or left click changes the object's position in g and leads back to drawing; other
 * input goes straight to the exit test, so an idle loop polls without redrawing. Keys and buttons
 * stay in g between steps, and the exit test acts on what the previous input pass left there.
 */
#include "mirrors_lenses/object_image_cycle.h"

#include "services/key_read.h"

namespace lumiere {
namespace {

enum class Step : uint8_t { Drawing, ExitTest, InputPass };

// One input pass; returns the next step, or sets `leave` when "1" leaves.
Step InputPass(Services& sv, Globals& g, const CycleConfig& config, bool& leave) {
  if (config.showEachInputPass) sv.MouseShow();
  ReadKey(sv, g);
  // Arrow keys arrive as two-character keys, with K, M, H and P for left, right, up and down.
  // Other two-character keys fall through and do not end the screen.
  if (g.keyLen == 2) {
    const char code = g.keyCode[0];
    if (code == 'K' || code == 'M' || code == 'H' || code == 'P') {
      // No bounds are checked here: the drawing step limits the position and stores it back before
      // the next move.
      if (code == 'K') g.objX = static_cast<int16_t>(g.objX - 6);
      if (code == 'M') g.objX = static_cast<int16_t>(g.objX + 6);
      if (code == 'H') g.objY = static_cast<int16_t>(g.objY - 6);
      if (code == 'P') g.objY = static_cast<int16_t>(g.objY + 6);
      if (config.recordsMoveDir && code == 'K') g.moveDir = -1;
      if (config.recordsMoveDir && code == 'M') g.moveDir = 1;
      return Step::Drawing;
    }
  }
  sv.MouseRead(g.buttons, g.clickX, g.clickY);
  if (g.buttons == 1) {
    sv.MouseHide();
    // The click still causes a redraw, with the object where it was.
    if (config.ignoresMirrorBandClicks && g.clickX > 480 && g.clickX < 520) return Step::Drawing;
    g.objX = g.clickX;
    g.objY = g.clickY;
    sv.Pause(1);
    return Step::Drawing;
  }
  if (g.key == "1") {
    leave = true;
    return Step::ExitTest;
  }
  return Step::ExitTest;
}

}  // namespace

ScreenId RunObjectImageCycle(Services& sv, Globals& g, const CycleConfig& config) {
  sv.SetScreenMode(12);
  // The exit test runs before the first input pass, so a one-character key left from the menu
  // would otherwise end the screen after its first drawing.
  g.keyLen = 0;
  g.objX = config.startX;
  g.objY = config.startY;
  if (config.showOnEntry) sv.MouseShow();
  Step step = Step::Drawing;
  for (;;) {
    switch (step) {
      case Step::Drawing:
        config.draw(sv, g);
        step = Step::ExitTest;
        break;
      case Step::ExitTest:
        if (config.showAtExitTest) sv.MouseShow();
        // Any one-character key leaves here, except "1", which InputPass has already handled.
        if (g.keyLen == 1 || g.buttons == 2) {
          if (config.onLeave == PointerCall::Hide) {
            sv.MouseHide();
          } else {
            sv.MouseShow();
          }
          return ScreenId::Chapter2Menu;
        }
        step = Step::InputPass;
        break;
      case Step::InputPass: {
        bool leave = false;
        step = InputPass(sv, g, config, leave);
        if (leave) return ScreenId::Chapter2Menu;  // "1" leaves without a pointer call
        break;
      }
    }
  }
}

}  // namespace lumiere
