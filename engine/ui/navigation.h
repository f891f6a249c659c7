#pragma once
// Keyboard and pad focus: arrows, Tab and a pad's d-pad or stick move a focus ring between the
// controls a finger could reach (what a panel covers is out of reach), Enter or the pad's A presses
// the focused one, Backspace or the pad's B presses the screen's back control. The ring shows from
// the first key and hides again when a pointer is used.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/scene_system.h"
#include "engine/ui/geometry.h"
#include "engine/ui/selectable.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace engine::ui {

enum class NavCommand { up, down, left, right, next, previous, activate, back };

/// Applies `command` to the UI of `scene`. True when the UI used it (there was something to
/// focus or press), so the key should not also reach the game.
bool navigate(Scene& scene, NavCommand command);
/// The focused control while the ring shows, or nullptr.
Selectable* focused_control(Scene& scene);
/// A pointer was used: the ring hides until the next key.
void hide_focus(Scene& scene);

class Navigator : public SceneSystem {
 public:
  explicit Navigator(Scene& scene) : scene_(&scene) {}

  bool command(NavCommand command);
  Selectable* focused() const { return ring_shown_ ? focus_.get() : nullptr; }
  void hide() { ring_shown_ = false; }
  /// Keeps the ring on the focused control (panels move, the control may go out of reach).
  void frame_end() override;

  struct Candidate {
    Selectable* control;
    Rect window_rect;  ///< window pixels, y down
  };
  /// The controls keys can reach now, in reading order (top to bottom, then left to right).
  std::vector<Candidate> candidates() const;

 private:
  void place_ring(const Rect& window_rect);

  Scene* scene_;
  Ref<Selectable> focus_;
  Ref<GameObject> ring_;
  bool ring_shown_ = false;
};

}  // namespace engine::ui
