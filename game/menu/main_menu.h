#pragma once
// MainMenu: the menu scene's controller. For now it only offers the `Instance` accessor; the
// menu's behaviour is added on top of this.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/state/menu_statics.h"

namespace game {

class MainMenu : public engine::Component, public state::MainMenuStatics<MainMenu> {
 public:
  /// The menu controller of the loaded scene: the stored one while it is live, else the first one
  /// found in the loaded scene (stored back). Empty when there is none.
  static engine::Ref<MainMenu> Instance();
};

}  // namespace game
