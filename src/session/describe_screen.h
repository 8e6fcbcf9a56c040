// Where descriptions are read: the headless `describe FILE` command, the
// window's --describe (on standard output, for a terminal screen reader) and
// the web page's live region. The describer itself is src/describe/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/globals.h"
#include "services/screen_id.h"
#include "services/services.h"

namespace lumiere {

// The description of the screen as it stands (UTF-8, one line).
std::string DescribeScreen(ScreenId screen, const Services& sv, const Globals& g);
// The same, from a text grid already read back from the screen.
std::string DescribeScreen(ScreenId screen, const Services& sv, const Globals& g, const std::string& text_grid);

// What a live region reads: the description, then the screen's text rows that
// hold words, one a line (frames and blocks, which a screen reader would spell
// out one by one, left out).
std::string LiveRegionText(ScreenId screen, const Services& sv, const Globals& g);

// What a listener has not heard yet: the sentences of `now` that `before`
// does not hold, in their order ("Objet réel, à 4,1 distances focales …"
// after a move, not the title and the keys again). All of `now` when
// `before` is empty. A sentence ends with ".", "!" or "?" and a blank.
std::string ChangedSentences(std::string_view before, std::string_view now);

// The same for two live-region texts (the description, then one text row a
// line): the changed sentences of the description, then the rows that are new.
std::string ChangedLiveText(std::string_view before, std::string_view now);

// Tells when the description is to be read again. Cheap when nothing has
// changed: the frame's generation is compared first, then its pixels; only
// a new screen or changed pixels compute a description, and Update reports
// true only when its words differ from the last ones.
class DescriptionWatcher {
 public:
  bool Update(ScreenId screen, const Services& sv, const Globals& g);
  const std::string& description() const { return description_; }

 private:
  bool started_ = false;
  ScreenId screen_ = ScreenId::Start;
  uint64_t generation_ = 0;
  std::vector<uint8_t> pixels_;
  std::string description_;
};

}  // namespace lumiere
