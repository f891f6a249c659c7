#pragma once
// The dressing of a course in its mode's look: the yard it stands in, props behind it at three
// depths, a rhythm of joints, planks or dashes along the riding line, and the floor pieces that
// several levels share. Everything merged into one mesh (and one glowing mesh) a stretch of course.
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "game/level/level_layout.h"
#include "game/scenes/level/prop_mesh.h"

namespace game {

/// Parts gathered by where along the course they stand, so each stretch is drawn (and left out
/// when off screen) on its own.
class Stretches {
 public:
  static constexpr float kLength = 60.0f;
  /// The lit and the glowing parts of the stretch holding `x`.
  PropMesh& lit(float x) { return at(x).lit; }
  PropMesh& glow(float x) { return at(x).glow; }
  /// Children of `parent` named `name` N, one per stretch that has parts.
  void build(engine::Scene& scene, engine::GameObject& parent, const char* name);

 private:
  struct Parts {
    PropMesh lit, glow;
  };
  Parts& at(float x) { return parts_[static_cast<int>(std::floor(x / kLength))]; }
  std::map<int, Parts> parts_;
};

/// Props and the yard behind `layout`'s course and the rhythm on its riding line.
void build_scenery(engine::Scene& scene, engine::GameObject& root, const LevelLayout& layout);

/// Floor piece `index` (0..4) under `layout`'s course, in the look of the layout's mode, inactive.
engine::GameObject& build_floor(engine::Scene& scene, engine::GameObject& parent, const LevelLayout& layout, int index);

/// The lowest point of the riding line.
float lowest_point(const LevelLayout& layout);

}  // namespace game
