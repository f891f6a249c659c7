#pragma once
// Class-wide fields of the main menu: what to play (level, bike, lives) and the steering choice.
#include "engine/core/ref.h"
#include "game/state/instance.h"

namespace state {

/// Inherited by `MainMenu` as MainMenuStatics<MainMenu>.
template <class Self>
struct MainMenuStatics {
  inline static int CurrentLevel = 1;
  inline static int CurrentBike = 0;
  inline static int Currentlives = 0;
  inline static int ReusableLives = 0;
  inline static bool isAcceleormeter = false;

 protected:
  // Written only by MainMenu::Instance(); everyone else goes through the accessor. A reference
  // for the same reason as SingletonField's.
  static engine::Ref<Self>& instance;
};
template <class Self>
engine::Ref<Self>& MainMenuStatics<Self>::instance = controller_slot<Self>;

}  // namespace state
