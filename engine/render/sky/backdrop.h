#pragma once
// Backdrop: the themed sky and far scenery behind a level, drawn first by cameras that clear to
// the sky. One per scene; the renderer uses the first enabled one (none: the camera's clear
// colour). The far scenery scrolls slowly with the camera for depth.
#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/render_registry.h"

namespace engine {

class Scene;

enum class SkyTheme { warehouse, miami, mega_city, rocky_mountain };

/// The colours and scenery of one theme.
struct SkyStyle {
  glm::vec3 top;                 ///< colour at the top of the screen
  glm::vec3 horizon;             ///< colour at the horizon line
  glm::vec3 bottom;              ///< below the horizon
  float horizon_height = 0.35f;  ///< height of the horizon as a fraction of the viewport
  glm::vec3 far_color;           ///< far silhouettes (skyline, peaks, shelving)
  glm::vec3 near_color;          ///< nearer silhouettes (palms, pines, girders)
  glm::vec3 accent;              ///< lit windows, snow caps, lamp pools, sun
  glm::vec3 fog;                 ///< haze the world fades into with distance
  float fog_density = 0.0f;      ///< per metre
  glm::vec3 key_light;           ///< suggested Light colour for the theme
};

const SkyStyle& sky_style(SkyTheme theme);
/// The theme of a level mode id (0..3); out-of-range ids fall back to Warehouse.
SkyTheme sky_theme_for_mode(int mode);

class Backdrop : public Component {
 public:
  Backdrop() = default;
  explicit Backdrop(SkyTheme theme) : theme(theme) {}

  SkyTheme theme = SkyTheme::warehouse;
  /// How much the far scenery moves per metre the camera moves (0: fixed to the screen).
  float parallax = 0.02f;

  /// The first enabled backdrop of the scene, or nullptr.
  static Backdrop* find(const Scene& scene);

  void on_enable() override;
  void on_disable() override;

 private:
  ListSlot registry_slot_;
};

}  // namespace engine
