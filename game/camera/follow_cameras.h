#pragma once
// The follow cameras a level's main camera carries: the chase view (SmoothFollow through its
// ChaseLens) and the side view (SideFollow). Both are always there, so the bike and the track
// pieces always find the SmoothFollow they set; only the chosen view is switched on.
#include "engine/core/game_object.h"

namespace game {

/// Adds the follow cameras to `camera` (which has an engine::Camera), the side view running
/// when `side_view` is set, the chase view otherwise.
void add_follow_cameras(engine::GameObject& camera, bool side_view);

}  // namespace game
