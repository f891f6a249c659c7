#pragma once
// LoadLevel_splashScript: a loading screen with an optional progress bar. It runs one of three
// sequences: the splash load of "scene2" with the load's progress on the bar (started by itself
// 9 s after it starts when it is the splash loader), the menu fill that loads "MainMenu" once the
// bar is full, and the level-number fill that only fills the bar and picks the level.
#include <memory>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_manager.h"
#include "engine/core/sequence.h"
#include "engine/ui/slider.h"

namespace game {

class LoadLevel_splashScript : public engine::Component {
 public:
  /// The progress bar (0..1); the splash and level-number fills go on without one.
  engine::Ref<engine::ui::Slider> slider;
  /// The load the splash sequence is waiting for.
  std::shared_ptr<engine::AsyncLoad> asyncOpr;
  /// This object is the splash loader: it starts the splash load by itself.
  bool is_splash = false;

  /// Seconds from the splash loader's start to its load.
  static constexpr double kSplashWait = 9.0;

  /// The splash sequence: loads "scene2" in the background, the bar showing how far it is.
  void start_loading();
  /// The menu sequence: fills the bar by 0.01 a frame, then loads "MainMenu" and hides itself.
  void loading_menu_corotine();
  /// The level-number sequence: fills the bar over about 3 s, then makes `level_number` the level
  /// to play when it is 1 to 10, puts the time scale back to 1 and hides itself.
  void pass_loading_level(int level_number);

  /// The level-number fill so far (0 each time the object is enabled).
  float progress() const { return load_val; }

  void on_enable() override;
  void start() override;

 private:
  engine::Sequence load_level();
  engine::Sequence load_menu_level();
  engine::Sequence load_level_number(int level_number);

  float load_val = 0.0f;
  float load_started_value = 0.01f;
};

}  // namespace game
