#pragma once
// GUIManager: steps through a list of bikes with the arrow keys, showing one at a time.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class GUIManager : public engine::Component {
 public:
  /// The bikes to step through (set by the scene).
  std::vector<engine::Ref<engine::GameObject>> bikes;
  int curBikeNo = 0;

  /// Shows only entry `bikeNo` of `bikes`.
  void SetBike(int bikeNo);

  void start() override;
  void update() override;
};

}  // namespace game
