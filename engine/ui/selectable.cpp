/*
 * Keeps a control's interactable and pressed state and shows it on its graphic. The state changes
 * here end in refresh_look(), which derives tint, alpha and offset anew from the flags, so the
 * look does not depend on the order of earlier changes.
 */
#include "engine/ui/selectable.h"

#include "engine/core/clone_map.h"
#include "engine/core/game_object.h"
#include "engine/ui/graphic.h"

namespace engine::ui {

void Selectable::set_interactable(bool interactable) {
  if (interactable_ == interactable) return;
  interactable_ = interactable;
  // Ends a running press through the virtual hook, so a subclass can drop its own press state too.
  if (!interactable_ && pressed_) pointer_cancel();
  refresh_look();
}

bool Selectable::can_interact() const {
  return interactable_ && enabled() && alive() && game_object().active_in_hierarchy();
}

void Selectable::pointer_down(glm::vec2) {
  if (!can_interact()) return;
  pressed_ = true;
  refresh_look();
}

void Selectable::pointer_drag(glm::vec2, bool) {}

void Selectable::pointer_up(glm::vec2, bool) {
  // No can_interact() test here, unlike pointer_down(): a press must be able to end after the
  // control was disabled.
  pressed_ = false;
  refresh_look();
}

void Selectable::pointer_cancel() {
  pressed_ = false;
  refresh_look();
}

Graphic* Selectable::hit_graphic() const {
  if (Graphic* g = target_graphic.get()) return g;
  return game_object().get_component<Graphic>();
}

void Selectable::awake() {
  // A graphic assigned beforehand is kept.
  if (!target_graphic) target_graphic = game_object().get_component<Graphic>();
  refresh_look();
}

void Selectable::on_enable() { refresh_look(); }

void Selectable::on_disable() {
  if (pressed_) pointer_cancel();
  refresh_look();
}

void Selectable::remap_refs(const CloneMap& map) { target_graphic = map.map(target_graphic); }

void Selectable::refresh_look() {
  Graphic* g = hit_graphic();
  if (!g) return;
  const bool on = interactable_ && enabled();
  g->tint = pressed_ && on ? pressed_tint : normal_tint;
  g->alpha_multiplier = on ? 1.0f : disabled_alpha;
  g->press_offset = pressed_ && on ? pressed_drop : 0.0f;
}

}  // namespace engine::ui
