#pragma once
// DesktopSettings: the settings a desktop player expects beside the menu's own sound and steering
// switches: the music and effects volumes, fullscreen, and hiding the on-screen driving buttons
// (they come back with the first touch of the screen). It sits on the settings panel; each
// operation stores its setting at once.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/slider.h"

namespace game {

class DesktopSettings : public engine::Component {
 public:
  engine::Ref<engine::ui::Slider> musicSlider;
  engine::Ref<engine::ui::Slider> effectsSlider;

  /// 0..100, stored under "MusicVolume" / "EffectsVolume"; the mix follows at once.
  static void SetMusicVolume(int percent);
  static void SetEffectsVolume(int percent);
  /// Asks the window to enter or leave fullscreen and remembers the answer.
  static void ToggleFullscreen();
  static bool IsFullscreen();
  /// Flips "HideTouchControls".
  static void ToggleTouchControls();
  static bool TouchControlsShown();

  /// The sliders show the stored volumes whenever the panel opens.
  void on_enable() override;
};

}  // namespace game
