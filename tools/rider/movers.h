#pragma once
// The track pieces that move once the rider sets them going, as a player sees them on screen:
// the ones that carry the bike (a lift, a ferrying stage, the ship, a container on a crane) and
// the ones that swing or rise into the riding line (folding stairs, a path that straightens, a
// path that rises). A player who has ridden the course knows where each one's motion ends; what
// it shows now is its deck's place and how it moves.
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/scene.h"

namespace engine {
class GameObject;
}

namespace rider {

struct Mover {
  bool carrier = false;                                   ///< it carries the bike; else it comes into the riding line
  float near = 0.0f, far = 0.0f;                          ///< its deck now: the two ends (x, m)
  float top = 0.0f;                                       ///< and the deck's highest point (y, m)
  float start_near = 0.0f;                                ///< the deck's near end where its motion starts
  float end_near = 0.0f, end_far = 0.0f, end_top = 0.0f;  ///< the deck where its motion ends
  float volume_x = 0.0f;                                  ///< near edge of the volume that sets it going
  glm::vec2 velocity{0.0f};                               ///< how the deck moves now, m/s
  bool holds_bike = false;  ///< the bike rides with it as its child (the ship): the bike's
                            ///< own speed is then its speed on the deck
  bool started = false;     ///< set going (it may still be in its first pause)
  bool at_start = true;     ///< still where its motion starts
  bool at_end = false;      ///< its motion is over
  double left_s = 0.0;      ///< seconds of motion left (all of it before it starts)
  double motion_s = 0.0;    ///< seconds its whole motion takes
  bool under_bike = false;  ///< the deck is what the bike stands on
};

/// Every moving piece of `scene` in front of x = `from` - 30 m, nearest first. `below` is the
/// object whose body the bike stands on (nullptr in the air), `bike` the bike's root.
std::vector<Mover> see_movers(engine::Scene& scene, float from, const engine::GameObject* below,
                              const engine::GameObject* bike);

}  // namespace rider
