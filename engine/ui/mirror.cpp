/*
 * Mirrors the elements below a panel whenever the text direction differs from the one they are
 * laid out for.
 */
#include "engine/ui/mirror.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/localizer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace engine::ui {
namespace {

// Mirroring is its own inverse, so the same walk flips a panel either way.
void flip(GameObject& object) {
  for (GameObject* child : object.children()) {
    if (auto* rt = child->get_component<RectTransform>()) {
      const float min_x = rt->anchor_min.x;
      // Each anchor comes from the opposite one, which keeps min <= max: 0.1..0.4 becomes
      // 0.6..0.9.
      rt->anchor_min.x = 1.0f - rt->anchor_max.x;
      rt->anchor_max.x = 1.0f - min_x;
      rt->pivot.x = 1.0f - rt->pivot.x;
      const glm::vec2 p = rt->anchored_position();
      rt->set_anchored_position({-p.x, p.y});
    }
    if (auto* text = child->get_component<Text>()) text->alignment = mirrored(text->alignment);
    if (auto* image = child->get_component<Image>()) {
      if (image->shape == Shape::arrow_left) image->shape = Shape::arrow_right;
      else if (image->shape == Shape::arrow_right) image->shape = Shape::arrow_left;
    }
    // The slider itself has already been moved; only its children are passed over.
    if (!child->get_component<Slider>()) flip(*child);
  }
}

}  // namespace

void MirrorInRightToLeft::apply() {
  const bool rtl = localized_right_to_left();
  // flip() toggles, and apply() runs on every late update, so without this test the panel would
  // flip back and forth.
  if (rtl == mirrored_) return;
  flip(game_object());
  mirrored_ = rtl;
}

}  // namespace engine::ui
