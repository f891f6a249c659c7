#pragma once
// One prop of a mode's scenery, built from a few primitives into the stretch it stands in:
// crates, shelving and lamps in the warehouse, palms and huts on the beach, towers, cranes and
// billboards in the city, pines and cliffs in the mountains.
#include <glm/glm.hpp>

#include "game/scenes/level/prop_mesh.h"

namespace game {

/// How far from the track a prop stands; farther ones are bigger and plainer.
enum class Depth { near, mid, far };

/// Adds prop number `n` of `mode`'s scenery standing on the ground at `foot` (x, y, z).
void add_mode_prop(PropMesh& lit, PropMesh& glow, int mode, Depth depth, glm::vec3 foot, int n);

/// A far layer of world scenery standing at `foot` (mountain peaks with snow; nothing in the
/// modes whose backdrop carries their far scenery).
void add_skyline(PropMesh& lit, int mode, glm::vec3 foot, int n);

/// Something hung from the roof or standing tall over the track at `x` (warehouse lamps, city
/// street lights, beach flags, mountain pines), `top` the height it hangs from or reaches.
void add_overhead(PropMesh& lit, PropMesh& glow, int mode, glm::vec3 foot, float top, int n);

}  // namespace game
