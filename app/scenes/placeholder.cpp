/*
 * Builds a scene of one labelled object whose component can load another scene as it starts.
 */
#include "app/scenes/placeholder.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace app {
namespace {

class MoveOn : public engine::Component {
 public:
  // A negative index means stay here.
  int next_scene = -1;
  void start() override {
    if (next_scene >= 0) engine::Runtime::current().scenes().load(next_scene);
  }
};

}  // namespace

void build_placeholder(engine::Scene& scene, const std::string& label, int next_scene) {
  auto& object = scene.create(label);
  // Set before the component starts, since start() reads it.
  object.add_component<MoveOn>().next_scene = next_scene;
}

}  // namespace app
