// The describer: for every screen, a few plain French sentences (UTF-8) on
// what it shows now, for a learner who cannot see it. Pure functions of the
// program-wide variables, the text grid read back from the screen and, where
// neither tells, a pixel or two (a highlight, a colour sample). Nothing is
// drawn and no input is read: a description is read out, never acted on.
#pragma once

#include <string>

#include "describe/text_grid.h"
#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

struct ScreenView {
  ScreenId screen;
  const Services& sv;  // for GetPixel only
  const Globals& g;
  const TextGrid& text;
};

std::string Describe(const ScreenView& view);

}  // namespace lumiere
