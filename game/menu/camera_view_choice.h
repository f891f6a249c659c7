#pragma once
// CameraViewChoice: the settings panel's choice of level camera, the chase view (the default) or
// the side view. It keeps the choice in the settings store ("CameraView") and marks the chosen
// button with its check; the level scene reads the key when it is built.
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"

namespace game {

class CameraViewChoice : public engine::Component {
 public:
  static constexpr int kChase = 0;
  static constexpr int kSide = 1;

  /// The two choices' buttons ("SetCameraView 0", "SetCameraView 1") and their checks.
  std::array<engine::Ref<engine::ui::Button>, 2> buttons;
  std::array<engine::Ref<engine::GameObject>, 2> checks;

  /// Stores `view` (kChase or kSide; anything else is the chase view) and shows it as chosen.
  void SetCameraView(int view);
  /// The stored choice.
  static int stored();

  void start() override;

 private:
  void show(int view);
};

}  // namespace game
