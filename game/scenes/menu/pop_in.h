#pragma once
// PopIn: a dialog box grows into place over 0.2 s each time it is shown (real time, so a paused
// game still animates its dialogs).
#include "engine/core/component.h"

namespace game::menu_scene {

class PopIn : public engine::Component {
 public:
  float seconds = 0.2f;
  float from_scale = 0.85f;

  void on_enable() override;
};

}  // namespace game::menu_scene
