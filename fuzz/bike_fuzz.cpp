// Bike files: any bytes either give a machine within every bound, or a refusal.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "game/bike/bike_def.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  engine::log::set_echo(false);
  engine::log::clear_kept();
  const auto bike = game::parse_bike(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
  if (!bike) return 0;
  // The physics divides by these and Box2D asserts on non-positive masses.
  if (!(bike->frame_mass > 0.0f) || !(bike->wheel_mass > 0.0f) || !(bike->front_radius > 0.0f) ||
      !(bike->rear_radius > 0.0f) || !std::isfinite(bike->speed) ||
      bike->front_radius + bike->rear_radius >= bike->wheel_base)
    std::abort();
  return 0;
}
