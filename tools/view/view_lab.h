#pragma once
// What the player sees of the road: how tall the bike stands on screen, and how far ahead the
// riding line is in the picture and clear of every on-screen control, for the window size the
// UI and the main camera are set to.
#include <string>

#include "engine/core/scene.h"

namespace view {

struct ViewFigures {
  float bike_px = 0.0f;    ///< from the lower tyre's bottom to the helmet's top
  float clear_m = 0.0f;    ///< the riding line is on screen and clear this far ahead
  std::string blocked_by;  ///< what ends it: a control's name, "edge", or empty when clear all the way
  std::string bike_under;  ///< a control over the bike, "edge" when it is cut off, or empty
  bool ok(float min_bike_px) const { return bike_px >= min_bike_px && blocked_by.empty() && bike_under.empty(); }
};

/// Sets the window size every canvas and the main camera of `scene` use.
void set_window(engine::Scene& scene, int width, int height);
/// Measures `scene`'s bike (tagged "OurPlayer") and the road up to `ahead_m` in front of it.
ViewFigures measure_view(engine::Scene& scene, float ahead_m);

}  // namespace view
