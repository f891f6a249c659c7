/*
 * Each marker takes the x of the world object paired with it. start finds those objects by tag and
 * lines up all five markers, and update then moves the bike's marker alone. An empty star
 * reference is the signal the two share: start empties it for a star already taken, and update
 * hides the marker of a star whose reference is empty.
 */
#include "game/track/props/check_point_map.h"

#include "engine/core/clone_map.h"
#include "engine/core/scene.h"
#include "game/bike/bike_tags.h"
#include "game/state/shared_state.h"

namespace game {

namespace {

void line_up(const engine::Ref<engine::GameObject>& marker, const engine::Ref<engine::GameObject>& world) {
  if (!marker || !world) return;
  glm::vec3 p = marker->transform().position();
  p.x = world->transform().position().x;
  marker->transform().set_position(p);
}

}  // namespace

void CheckPointMap::start() {
  Player = scene().find_with_tag(bike_names::kFrameTag);
  star1 = scene().find_with_tag("star1");
  star2 = scene().find_with_tag("star2");
  star3 = scene().find_with_tag("star3");
  FlagTransform = scene().find_with_tag("Finish");

  line_up(MPlayer, Player);
  for (std::size_t i = 0; i < 3; ++i) line_up(*star_markers()[i], *stars()[i]);
  line_up(MFlagTransform, FlagTransform);

  // This runs after the lining up, since line_up skips a marker whose world object is empty.
  // Deactivating the star would not be enough, because update tests the reference.
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Ref<engine::GameObject>& star = *stars()[i];
    if (!state::shared.level.isStar[i] || !star) continue;
    star->set_active(false);
    star.reset();
  }
}

void CheckPointMap::update() {
  // A bike made afresh at a checkpoint volume, or brought in late, is the one to follow.
  if (!Player) Player = scene().find_with_tag(bike_names::kFrameTag);
  line_up(MPlayer, Player);
  for (std::size_t i = 0; i < 3; ++i) {
    engine::Ref<engine::GameObject>& marker = *star_markers()[i];
    if (!*stars()[i] && marker && marker->active_self()) marker->set_active(false);
  }
}

void CheckPointMap::remap_refs(const engine::CloneMap& map) {
  for (auto* marker : {&MPlayer, &MStar1, &Mstar2, &Mstar3, &MFlagTransform}) *marker = map.map(*marker);
}

}  // namespace game
