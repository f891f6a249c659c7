#include "game/ui/switch_look.h"

#include "engine/ui/graphic.h"

namespace game::ui_kit {

void SwitchLook::refresh() {
  const bool on = is_on && is_on();
  shown_on_ = on;
  if (auto* f = face.get()) {
    const float alpha = f->color.a;
    f->color = engine::ui::rgb(on ? on_color : off_color, alpha);
  }
  if (auto* k = knob.get()) k->anchor_min.x = k->anchor_max.x = on ? 0.74f : 0.26f;
  if (auto* w = word.get()) {
    w->localization_key = on ? "common.on" : "common.off";
    w->text = on ? "ON" : "OFF";
    auto& rt = engine::ui::rect_transform(w->game_object());
    rt.anchor_min.x = rt.anchor_max.x = on ? 0.32f : 0.68f;
  }
}

}  // namespace game::ui_kit
