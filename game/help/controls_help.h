#pragma once
// ControlsHelp: the controls overlay of a scene. F1 opens and closes it, as do the "?" controls
// (ShowControls) and its own close control (HideControls). It sits on an object that is always
// active, so F1 is heard while the overlay is hidden; the overlay itself is its first child.
#include <functional>

#include "engine/core/component.h"

namespace game::help {

class ControlsHelp : public engine::Component {
 public:
  /// Runs before the overlay opens (the level pauses a run here).
  std::function<void()> on_show;

  void ShowControls();
  void HideControls();
  bool shown() const;

  void update() override;
};

}  // namespace game::help
