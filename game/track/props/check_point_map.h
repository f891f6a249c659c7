#pragma once
// CheckPointMap: the progress strip. Its markers stand at the world x of the bike, the three
// stars and the finish flag (each keeping its own height and depth on the strip), the bike's
// marker follows the bike, and a star's marker goes once that star is gone. Stars already taken
// in this attempt (kept over a reload at a signal) are hidden at the start and cannot be taken
// again.
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class CheckPointMap : public engine::Component {
 public:
  engine::Ref<engine::GameObject> MPlayer, MStar1, Mstar2, Mstar3, MFlagTransform;
  // The world objects, found at start by tag.
  engine::Ref<engine::GameObject> Player, star1, star2, star3, FlagTransform;

  void start() override;
  void update() override;
  void remap_refs(const engine::CloneMap& map) override;

 private:
  std::array<engine::Ref<engine::GameObject>*, 3> stars() { return {&star1, &star2, &star3}; }
  std::array<engine::Ref<engine::GameObject>*, 3> star_markers() { return {&MStar1, &Mstar2, &Mstar3}; }
};

}  // namespace game
