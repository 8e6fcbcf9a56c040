// Command-line options of both backends.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "services/editions.h"
#include "services/screen_id.h"

namespace lumiere {

struct Options {
  bool help = false;
  bool version = false;
  bool headless = false;
  std::string script;    // --script FILE (headless)
  std::string pictures;  // --pictures DIR; empty: beside the program, then the installed folder
  bool noMouse = false; // --no-mouse (headless)
  int scale = 0;         // --scale N (window)
  bool fullscreen = false;
  bool integer_scale = false;  // --entier / --integer-scale (window)
  bool stats = false;    // --stats (window): frame and key timing on stderr at the end
  bool correctedText = false;  // --texte-corrige, --corrected-text: the corrected edition of the texts
  std::string language = "fr";  // --langue, --language CODE: fr (default) or en
  bool describe = false; // --describe (window): the screen in words on stdout at each change
  std::string record;    // --record FILE: the session written as a script
  bool force = false;    // --force: --record may replace an existing file
  std::string replay;    // --replay FILE (window): a script played as a demonstration
  std::string gif;       // --gif FILE (headless): an animated picture of the run
  bool pointer = false;  // --pointer (headless): the pointer drawn in the animated pictures
  std::optional<ScreenId> screen;  // --ecran NAME, --screen NAME: start at that screen
};

// False with a one-line message naming the option when the line is wrong.
// The texts' edition the options choose: English, or French in its original
// or corrected edition.
TextEdition EditionOf(const Options& options);

bool ParseOptions(const std::vector<std::string>& args, Options& options, std::string& error);

std::string UsageText();

}  // namespace lumiere
