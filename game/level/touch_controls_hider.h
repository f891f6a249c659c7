#pragma once
// TouchControlsHider: on a desktop without a touch screen the on-screen driving buttons only cover
// the course. With "HideTouchControls" set they start hidden, and the first finger on the screen
// brings them back for the rest of the level (mouse clicks do not count: they are not a finger).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class TouchControlsHider : public engine::Component {
 public:
  /// The driving buttons to hide.
  std::vector<engine::Ref<engine::GameObject>> controls;

  bool hidden() const { return hidden_; }

  void start() override;
  void update() override;

 private:
  void show_all(bool shown);

  bool hidden_ = false;
  int fingers_at_start_ = 0;
};

}  // namespace game
