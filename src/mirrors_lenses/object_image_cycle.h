// The cycle shared by the five mirror and lens screens: entry, drawing, exit
// test and input pass. Each screen supplies its drawing step and its row of
// the table below; the cycle never waits except in the pause after a click.
#pragma once

#include <cstdint>

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

enum class PointerCall : uint8_t { Hide, Show };

struct CycleConfig {
  int16_t startX = 200, startY = 140;
  bool showOnEntry = false;          // MouseShow once at entry
  bool showEachInputPass = false;    // MouseShow at the start of every input pass
  bool showAtExitTest = false;       // MouseShow at the start of every exit test
  bool ignoresMirrorBandClicks = false;  // clicks with 480 < x < 520 do not move the object
  bool recordsMoveDir = false;       // left/right arrows set moveDir
  PointerCall onLeave = PointerCall::Hide;  // pointer call when the exit test leaves
  void (*draw)(Services&, Globals&) = nullptr;
};

ScreenId RunObjectImageCycle(Services& sv, Globals& g, const CycleConfig& config);

}  // namespace lumiere
