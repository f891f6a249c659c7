#pragma once
// ChaseLens: the lens of a level's follow camera. The follow camera keeps its fixed angle on the
// bike; the lens decides how much of the course around it shows. It is long enough that the bike
// stands tall, and shifted so the bike sits left of and below the middle: the course ahead, which
// runs off toward the upper right at the follow camera's angle, gets most of the picture and
// stays clear of the controls in the corners. Windows narrower than 16:9 keep the 16:9 width of
// view (they see more above and below); wider ones keep its height (they see more to the sides).
#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace game {

class ChaseLens : public engine::Component {
 public:
  /// Vertical field of view at 16:9 and wider, degrees.
  float wide_field_of_view = 42.0f;
  /// Where the followed bike lands in the picture, from the middle in half-views (x right, y up).
  glm::vec2 shift{-0.6f, -0.32f};

  /// The vertical field of view for a window of `aspect` (width / height), degrees.
  float field_of_view_for(float aspect) const;
  void late_update() override;
};

}  // namespace game
