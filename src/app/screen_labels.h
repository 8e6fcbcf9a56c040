// What each screen is called in French, for a learner who does not see the
// picture (the web page's canvas label).
#pragma once

#include <string_view>

#include "services/screen_id.h"

namespace lumiere {

std::string_view FrenchScreenName(ScreenId id);

}  // namespace lumiere
