#include "engine/render/sky/backdrop.h"

#include <array>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/render_registry.h"

namespace engine {

namespace {
// One entry per SkyTheme, in its order.
const std::array<SkyStyle, 4> kStyles{{
    // Warehouse: warm interior haze under a dark roof, racks of shelving, pools of lamp light.
    {.top = {0.20f, 0.19f, 0.19f},
     .horizon = {0.66f, 0.55f, 0.42f},
     .bottom = {0.33f, 0.31f, 0.29f},
     .horizon_height = 0.38f,
     .far_color = {0.36f, 0.33f, 0.31f},
     .near_color = {0.24f, 0.22f, 0.21f},
     .accent = {1.0f, 0.84f, 0.52f},
     .fog = {0.58f, 0.50f, 0.41f},
     .fog_density = 0.004f,
     .key_light = {1.0f, 0.90f, 0.74f}},
    // Miami: sunset coral to violet over the sea, ships and palms in silhouette.
    {.top = {0.34f, 0.22f, 0.52f},
     .horizon = {1.0f, 0.56f, 0.43f},
     .bottom = {0.18f, 0.36f, 0.56f},
     .horizon_height = 0.30f,
     .far_color = {0.46f, 0.27f, 0.42f},
     .near_color = {0.20f, 0.12f, 0.23f},
     .accent = {1.0f, 0.86f, 0.46f},
     .fog = {0.95f, 0.62f, 0.52f},
     .fog_density = 0.003f,
     .key_light = {1.0f, 0.80f, 0.62f}},
    // Mega City: night blue, a skyline with lit windows in neon cyan.
    {.top = {0.03f, 0.05f, 0.14f},
     .horizon = {0.13f, 0.19f, 0.40f},
     .bottom = {0.05f, 0.06f, 0.13f},
     .horizon_height = 0.32f,
     .far_color = {0.09f, 0.11f, 0.22f},
     .near_color = {0.05f, 0.06f, 0.12f},
     .accent = {0.30f, 0.95f, 1.0f},
     .fog = {0.11f, 0.14f, 0.27f},
     .fog_density = 0.005f,
     .key_light = {0.78f, 0.82f, 1.0f}},
    // Rocky Mountain: clear high blue, far peaks with snow, pines nearer.
    {.top = {0.20f, 0.46f, 0.84f},
     .horizon = {0.74f, 0.87f, 0.97f},
     .bottom = {0.42f, 0.50f, 0.42f},
     .horizon_height = 0.34f,
     .far_color = {0.52f, 0.60f, 0.72f},
     .near_color = {0.15f, 0.30f, 0.22f},
     .accent = {0.97f, 0.98f, 1.0f},
     .fog = {0.76f, 0.86f, 0.95f},
     .fog_density = 0.002f,
     .key_light = {1.0f, 0.97f, 0.90f}},
}};
}  // namespace

const SkyStyle& sky_style(SkyTheme theme) {
  const auto i = static_cast<std::size_t>(theme);
  return kStyles[i < kStyles.size() ? i : 0];
}

SkyTheme sky_theme_for_mode(int mode) {
  return mode >= 0 && mode < static_cast<int>(kStyles.size()) ? static_cast<SkyTheme>(mode) : SkyTheme::warehouse;
}

Backdrop* Backdrop::find(const Scene& scene) {
  const auto* registry = scene.find_system<RenderRegistry>();
  return registry ? registry->backdrops.first_made() : nullptr;
}

void Backdrop::on_enable() { scene().system<RenderRegistry>().backdrops.add(*this, registry_slot_.index); }

void Backdrop::on_disable() { scene().system<RenderRegistry>().backdrops.remove(registry_slot_.index); }

}  // namespace engine
