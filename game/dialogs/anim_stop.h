#pragma once
// animStop: lets an object's own animation switch the object off when it has played.
#include "engine/core/component.h"

namespace game {

class animStop : public engine::Component {
 public:
  /// Hides this object.
  void StopAnimation();
};

}  // namespace game
