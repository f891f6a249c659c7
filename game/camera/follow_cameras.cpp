/*
 * Puts both views on one camera and enables one; SideFollow still reads its target and distance
 * from the disabled SmoothFollow.
 */
#include "game/camera/follow_cameras.h"

#include "game/camera/chase_lens.h"
#include "game/camera/side_follow.h"
#include "game/camera/smooth_follow.h"

namespace game {

void add_follow_cameras(engine::GameObject& camera, bool side_view) {
  camera.add_component<SmoothFollow>().set_enabled(!side_view);
  camera.add_component<ChaseLens>().set_enabled(!side_view);
  camera.add_component<SideFollow>().set_enabled(side_view);
}

}  // namespace game
