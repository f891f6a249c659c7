#pragma once
// OpensWith: keeps a control open exactly while another one is, so a second way to the same place
// (the pager to a mode's level list) is never open while the first (that mode's card) is closed.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game::menu_scene {

class OpensWith : public engine::Component {
 public:
  /// The control whose interactable state this object's button follows.
  engine::Ref<engine::ui::Button> leader;

  void on_enable() override { refresh(); }
  void late_update() override { refresh(); }

 private:
  void refresh();
};

}  // namespace game::menu_scene
