#pragma once
// Pointer routing: the app hands every pointer event to the UI before the world sees it. A press
// goes to the topmost raycast target under the point (canvases by sort order, later siblings on
// top); the nearest Selectable at or above that graphic that can interact receives it and keeps
// the pointer until release. A graphic always blocks the world behind it, even when its button is
// disabled: the button just does nothing.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/ref.h"
#include "engine/core/scene_system.h"
#include "engine/ui/selectable.h"

namespace engine {
class Scene;
}

namespace engine::ui {

enum class PointerPhase { down, move, up, cancel };

/// Routes one pointer event (window pixels, y-down from the top-left) to the UI of `scene`.
/// True when the UI took it: a down over UI, or any later phase of a pointer the UI holds.
bool handle_pointer(Scene& scene, int pointer_id, PointerPhase phase, glm::vec2 window_px);
/// Ends every press without a click (focus lost).
void cancel_pointers(Scene& scene);
/// The topmost raycast-target graphic under the window point, or nullptr.
Graphic* graphic_at(Scene& scene, glm::vec2 window_px);
/// True when a press at the window point would be taken by the UI.
bool is_over_ui(Scene& scene, glm::vec2 window_px);
/// The control a press at the window point would reach (it can interact), or nullptr.
Selectable* control_at(Scene& scene, glm::vec2 window_px);

/// Per-scene pointer state: which control each pointer holds, and timed holds of the runner.
class UiSystem : public SceneSystem {
 public:
  explicit UiSystem(Scene& scene) : scene_(&scene) {}

  bool handle(int pointer_id, PointerPhase phase, glm::vec2 window_px);
  void cancel_all();
  /// A tap on `control` at `window_px`: press, release and click, as a finger would.
  void tap(Selectable& control, glm::vec2 window_px);
  /// Presses `control` at `window_px` as a pointer of its own and releases it there after
  /// `seconds` of unscaled time (counted at the end of each frame, this one included).
  void hold(Selectable& control, glm::vec2 window_px, double seconds);
  /// Number of holds still waiting for their release.
  std::size_t pending_holds() const { return holds_.size(); }

  void frame_end() override;

 private:
  struct Press {
    int pointer_id;
    Ref<Selectable> control;
  };
  struct Hold {
    int pointer_id;
    glm::vec2 window_px;
    double remaining;
  };
  Press* find_press(int pointer_id);

  Scene* scene_;
  std::vector<Press> presses_;
  std::vector<Hold> holds_;
  unsigned next_hold_ = 0;
};

}  // namespace engine::ui
