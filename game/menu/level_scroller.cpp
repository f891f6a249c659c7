#include "game/menu/level_scroller.h"

#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {

void levelScroller::start() {
  const int finished = state::keys::get(state::store(), state::keys::levels);
  const auto& target = positionObjects[finished > 4 ? 1 : 0];
  if (!ScrollerPosition || !target) return;
  // Interface elements keep their layout offset in the local position, so siblings copy that.
  engine::Transform& list = ScrollerPosition->transform();
  if (ScrollerPosition->parent() == target->parent()) list.set_local_position(target->transform().local_position());
  else list.set_position(target->transform().position());
}

}  // namespace game
