#include "game/ui/switch_look.h"

#include <algorithm>

#include "engine/ui/graphic.h"

namespace game::ui_kit {

namespace {
constexpr float kWordPadding = 10.0f;  // between the word and the knob or the face's end
}  // namespace

void SwitchLook::refresh() {
  const bool on = is_on && is_on();
  shown_on_ = on;
  if (auto* f = face.get()) {
    const float alpha = f->color.a;
    f->color = engine::ui::rgb(on ? on_color : off_color, alpha);
  }
  const float knob_at = on ? 0.74f : 0.26f;
  if (auto* k = knob.get()) k->anchor_min.x = k->anchor_max.x = knob_at;
  if (auto* w = word.get()) {
    w->localization_key = on ? "common.on" : "common.off";
    w->text = on ? "ON" : "OFF";
    // The word fills the free side of the face, clear of the knob, so a longer word (Arabic's)
    // shrinks to fit there instead of running under the knob.
    auto& rt = engine::ui::rect_transform(w->game_object());
    const float width = engine::ui::rect_transform(game_object()).size_delta.x;
    const float knob_width = knob ? knob->size_delta.x : 0.0f;
    const float from = on ? 0.0f : knob_at * width + knob_width / 2;
    const float to = on ? knob_at * width - knob_width / 2 : width;
    if (width > 0.0f) {
      rt.anchor_min.x = rt.anchor_max.x = (from + to) / 2 / width;
      rt.size_delta.x = std::max(0.0f, to - from - kWordPadding);
    } else {
      rt.anchor_min.x = rt.anchor_max.x = on ? 0.32f : 0.68f;
    }
    rt.pivot.x = 0.5f;
    rt.set_anchored_position({0.0f, rt.anchored_position().y});
    w->alignment = engine::ui::TextAlign::middle_center;
  }
}

}  // namespace game::ui_kit
