// Each screen identifier's function, in the order of LUMIERE_SCREENS.
#include <array>

#include "session/screen_table.h"

namespace lumiere {
namespace {

// Each entry of LUMIERE_SCREENS shrinks to its function's name, so the list's order alone decides
// the table's order.
#define LUMIERE_SCREEN_FUNCTION(name, link, label, describer) name,
#define LUMIERE_ITEM_FUNCTION(name, menu, item, link, label, describer) name,
constexpr std::array<ScreenFunction, kScreenCount> kFunctions{
    LUMIERE_SCREENS(LUMIERE_SCREEN_FUNCTION, LUMIERE_ITEM_FUNCTION)};
#undef LUMIERE_SCREEN_FUNCTION
#undef LUMIERE_ITEM_FUNCTION

}  // namespace

// The identifier's value is the index, so it must be below kScreenCount.
ScreenFunction FunctionOf(ScreenId id) { return kFunctions[static_cast<size_t>(id)]; }

void RunScreens(Services& sv, Globals& g, ScreenId& current, const ScreenObserver& onEnter) {
  for (;;) {
    if (onEnter) onEnter(current, sv, g);
    // Assigned only once the screen function returns: when a screen throws, `current` still names
    // it.
    current = FunctionOf(current)(sv, g);
  }
}

}  // namespace lumiere
