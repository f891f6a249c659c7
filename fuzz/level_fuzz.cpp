// Level layouts: any bytes either give a course every later step can use, or a refusal.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/level/level_layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::log::set_echo(false);
  engine::log::clear_kept();
  std::string error;
  const auto layout = game::parse_level(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz", &error);
  if (!layout) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  // What the scene builder relies on: a course of sane size, rising x, finite heights.
  const float from = layout->ground.front().x, to = layout->ground.back().x;
  if (!(to > from) || to - from > 1e5f) std::abort();
  for (int i = 0; i <= 16; ++i)
    if (!std::isfinite(game::ground_height_at(*layout, from + (to - from) * static_cast<float>(i) / 16.0f)))
      std::abort();
  return 0;
}
