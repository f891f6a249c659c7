/*
 * Components that adjust interface texts and bring objects into view. Those that depend on
 * language compare a remembered state with the localizer's and act only on a difference, while the
 * counter reads its source text every frame and keeps its progress between frames.
 */
#include "game/scenes/level/level_fx.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include "engine/core/runtime.h"
#include "engine/ui/localizer.h"
#include "engine/ui/rect_transform.h"

namespace game {

void LocalizedNumber::update() {
  if (version_ != engine::ui::localizer_version()) compose();
}

// Recording the version first means an object without a text is not retried every frame. A later
// change to key or number alone shows only after the next enable or language change.
void LocalizedNumber::compose() {
  version_ = engine::ui::localizer_version();
  auto* own = game_object().get_component<engine::ui::Text>();
  if (!own) return;
  const std::string word = engine::ui::localize(key, fallback);
  // Only a term from the right-to-left table is shaped; the fallback is the English word.
  own->right_to_left = engine::ui::localized_right_to_left() && word != fallback;
  own->text = word + " " + std::to_string(number);
}

// Negating x undoes itself, so 40 becomes -40 and then 40 again; the flag stops a second enable
// from flipping twice.
void MirrorInRightToLeft::on_enable() {
  if (engine::ui::localized_right_to_left() == mirrored_) return;
  mirrored_ = !mirrored_;
  for (engine::GameObject* child : game_object().children()) {
    if (auto* rt = child->get_component<engine::ui::RectTransform>()) {
      const glm::vec2 at = rt->anchored_position();
      rt->set_anchored_position({-at.x, at.y});
    }
    if (auto* text = child->get_component<engine::ui::Text>()) text->alignment = engine::ui::mirrored(text->alignment);
  }
}

void CountUpText::update() {
  auto* own = game_object().get_component<engine::ui::Text>();
  if (!own || !source) return;
  const std::string& text = source->text;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse: an empty text, trailing characters or an overflow copies it
  // unchanged and leaves the count's state alone.
  if (error != std::errc() || end != text.data() + text.size()) {
    own->text = text;
    return;
  }
  if (value != target_) {
    // Starts from the number on screen, so a change in mid-count does not jump.
    from_ = shown_;
    target_ = value;
    elapsed_ = 0.0f;
  }
  if (shown_ != target_) {
    elapsed_ += static_cast<float>(runtime().time().delta_time);
    const float t = duration > 0.0f ? std::clamp(elapsed_ / duration, 0.0f, 1.0f) : 1.0f;
    // Eases out, so the last figures tick by slowly enough to read.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    // Halfway through a count from 0 to 100, eased is 0.75 and 75 shows.
    shown_ = t >= 1.0f ? target_
                       : from_ + static_cast<std::int64_t>(std::lround(static_cast<double>(target_ - from_) * eased));
  }
  own->text = std::to_string(shown_);
}

// Only switches the target on; hiding this object leaves it shown.
void ShowWithMe::on_enable() {
  if (target) target->set_active(true);
}

}  // namespace game
