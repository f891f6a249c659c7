#pragma once
// A stand-in scene for a role whose real builder has not landed yet: one object named after it,
// which can move straight on to the next scene as the real one would.
#include <string>

namespace engine {
class Scene;
}

namespace app {

/// One object named `label`; when `next_scene` >= 0 it loads that scene in its first frame.
void build_placeholder(engine::Scene& scene, const std::string& label, int next_scene);

}  // namespace app
