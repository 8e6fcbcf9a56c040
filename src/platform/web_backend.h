// The web page's backend: the program in a browser tab, compiled to
// WebAssembly. The page's script (web/page.js) delivers input through the
// exported lumiereWeb_* functions and shows the frames this backend hands it.
#pragma once

#include <memory>
#include <string_view>

#include "platform/backend.h"

namespace lumiere {

class WebBackend : public Backend {
 public:
  // The page's canvas label: the current screen's name.
  virtual void SetScreenLabel(std::string_view french_name) = 0;
  // The program has ended (`error` empty) or failed: the page says so and
  // offers to start again; returns when the learner asks for it.
  virtual void WaitForRestart(std::string_view error) = 0;
};

// The one backend of the page (input from the page reaches it through the
// exported functions, which find it here).
WebBackend& TheWebBackend();

}  // namespace lumiere
