// libFuzzer target: GIF bytes through the decoder onto the display, in both
// graphics modes. Any input must leave the program sound and bounded.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/headless_backend.h"
#include "services/picture.h"
#include "services/services.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace lumiere;
  static HeadlessBackend backend({}, 0, true, {});
  static Services sv(backend);
  sv.SetScreenMode(size % 2 == 0 ? 12 : 13);
  std::string error;
  DrawPictureBytes(sv, std::span<const uint8_t>(data, size), error);
  return 0;
}
