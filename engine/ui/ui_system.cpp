/*
 * Turns pointer events into calls on controls. A down is hit-tested against the UI nodes from the
 * top; the graphic found leads up through its parents to a Selectable, and a Press record ties the
 * pointer id to it. Later phases look up that record instead of hit-testing again, so a drag stays
 * with its control after leaving it. Timed holds use the same records under their own ids, and
 * frame_end releases them through the normal up path. Control callbacks may re-enter this code, so
 * the lists are changed before a control is told of a press, a release or a cancel.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/navigation.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/selectable.h"

namespace engine::ui {
namespace {

// Synthetic pointers of timed holds stay clear of real finger ids.
constexpr int kHoldPointerBase = -1000000;

// Brings the point into the node's space rather than the rectangle out to the window, so a rotated
// or scaled node still needs just a plain rectangle test.
bool node_contains(const UiNode& node, glm::vec2 window_px) {
  const glm::vec2 canvas_point = node.canvas->window_to_canvas(window_px);
  return node.local.contains(node.to_canvas.inverse().apply(canvas_point));
}

Graphic* raycast_graphic(const GameObject& object) {
  for (Graphic* g : object.get_components<Graphic>())
    if (g->enabled() && g->raycast_target) return g;
  return nullptr;
}

struct Hit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

Hit hit_at(const Scene& scene, glm::vec2 window_px) {
  const std::vector<UiNode> nodes = ui_nodes_in_draw_order(scene);
  for (auto it = nodes.rbegin(); it != nodes.rend(); ++it)
    if (Graphic* g = raycast_graphic(*it->object); g && node_contains(*it, window_px)) return {g, it->canvas};
  return {};
}

// The control that handles a press on `object`: the nearest Selectable at or above it.
Selectable* handler_for(GameObject& object) {
  // A disabled Selectable is passed over and an ancestor may take the press. One that is enabled
  // but can't interact is still returned, which ends the search; callers test can_interact
  // themselves. The canvas's own object is checked before the climb stops there.
  for (GameObject* o = &object; o; o = o->parent()) {
    for (Selectable* s : o->get_components<Selectable>())
      if (s->enabled()) return s;
    if (o->get_component<Canvas>()) break;
  }
  return nullptr;
}

// Measures against the hit graphic's rectangle when there is one, which may be on another object
// than the control. Without a RectTransform no point counts as inside.
bool inside_control(const Selectable& control, glm::vec2 window_px) {
  const Graphic* g = control.hit_graphic();
  const GameObject& target = g ? g->game_object() : control.game_object();
  if (const auto* rt = target.get_component<RectTransform>()) return rt->contains_screen_point(window_px);
  return false;
}

Canvas* canvas_of(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* c = o->get_component<Canvas>()) return c;
  return nullptr;
}

// A control with no canvas above it gets the window point unchanged.
glm::vec2 to_canvas(const Selectable& control, glm::vec2 window_px) {
  const Canvas* c = canvas_of(control.game_object());
  return c ? c->window_to_canvas(window_px) : window_px;
}

}  // namespace

bool handle_pointer(Scene& scene, int pointer_id, PointerPhase phase, glm::vec2 window_px) {
  if (phase == PointerPhase::down) hide_focus(scene);  // a pointer player needs no focus ring
  return scene.system<UiSystem>().handle(pointer_id, phase, window_px);
}

void cancel_pointers(Scene& scene) {
  if (UiSystem* ui = scene.find_system<UiSystem>()) ui->cancel_all();
}

Graphic* graphic_at(Scene& scene, glm::vec2 window_px) { return hit_at(scene, window_px).graphic; }

bool is_over_ui(Scene& scene, glm::vec2 window_px) { return graphic_at(scene, window_px) != nullptr; }

Selectable* control_at(Scene& scene, glm::vec2 window_px) {
  const Hit hit = hit_at(scene, window_px);
  Selectable* control = hit.graphic ? handler_for(hit.graphic->game_object()) : nullptr;
  return control && control->can_interact() ? control : nullptr;
}

UiSystem::Press* UiSystem::find_press(int pointer_id) {
  for (Press& p : presses_)
    if (p.pointer_id == pointer_id) return &p;
  return nullptr;
}

bool UiSystem::handle(int pointer_id, PointerPhase phase, glm::vec2 window_px) {
  if (phase == PointerPhase::down) {
    // A second down for a pointer we hold means its up was lost: end the old press first.
    if (find_press(pointer_id)) handle(pointer_id, PointerPhase::cancel, window_px);
    const Hit hit = hit_at(*scene_, window_px);
    // No record is kept for a down that misses the UI, so the later phases of that pointer return
    // false as well.
    if (!hit.graphic) return false;
    Selectable* control = handler_for(hit.graphic->game_object());
    // Over UI the world never sees the pointer, down to its release, even when no control acts.
    if (control && control->can_interact()) {
      presses_.push_back({pointer_id, Ref<Selectable>(control)});
      control->pointer_down(to_canvas(*control, window_px));
    } else {
      presses_.push_back({pointer_id, Ref<Selectable>()});
    }
    return true;
  }

  Press* press = find_press(pointer_id);
  if (!press) return false;
  // Null when the press landed on UI without a usable control, or when the control is gone; the
  // event is still taken.
  Selectable* control = press->control.get();
  if (phase == PointerPhase::move) {
    if (control) control->pointer_drag(to_canvas(*control, window_px), inside_control(*control, window_px));
    return true;
  }
  // Erase before calling out: the callback may press again or change scenes.
  presses_.erase(presses_.begin() + (press - presses_.data()));
  if (control) {
    if (phase == PointerPhase::up)
      control->pointer_up(to_canvas(*control, window_px),
                          inside_control(*control, window_px) && control->can_interact());
    else control->pointer_cancel();
  }
  return true;
}

void UiSystem::cancel_all() {
  // The list is moved out first because a cancel callback may start a new press, which would
  // otherwise change the vector being walked.
  std::vector<Press> presses = std::move(presses_);
  presses_.clear();
  holds_.clear();
  for (Press& p : presses)
    if (Selectable* s = p.control.get()) s->pointer_cancel();
}

void UiSystem::tap(Selectable& control, glm::vec2 window_px) {
  if (!control.can_interact()) return;
  // The press callback may destroy the control, so the release goes through a Ref. No Press is
  // recorded, and the release counts as inside without a geometric test.
  Ref<Selectable> ref(control);
  control.pointer_down(to_canvas(control, window_px));
  if (Selectable* s = ref.get()) s->pointer_up(to_canvas(*s, window_px), s->can_interact());
}

void UiSystem::hold(Selectable& control, glm::vec2 window_px, double seconds) {
  if (!control.can_interact()) return;
  // Ids count down from the base: the first hold gets -1000000, the second -1000001, and they
  // repeat after a million holds.
  const int id = kHoldPointerBase - static_cast<int>(next_hold_++ % 1000000u);
  // Both records exist before the callback runs, so a cancel_all made from inside it ends this
  // hold too.
  presses_.push_back({id, Ref<Selectable>(control)});
  holds_.push_back({id, window_px, seconds});
  control.pointer_down(to_canvas(control, window_px));
}

void UiSystem::frame_end() {
  if (holds_.empty()) return;
  const double dt = scene_->runtime().time().unscaled_delta_time;
  // Due holds are collected first and released after the loop, since a release callback may add or
  // clear holds and invalidate the iterator. If one callback cancels the others, their releases
  // find no press and do nothing.
  std::vector<Hold> due;
  for (auto it = holds_.begin(); it != holds_.end();) {
    it->remaining -= dt;
    // The small tolerance absorbs rounding from repeated subtraction. With frames of 0.25 s, a 0.5
    // s hold goes to 0.25, then 0, and is released at the end of the second frame.
    if (it->remaining <= 1e-9) {
      due.push_back(*it);
      it = holds_.erase(it);
    } else {
      ++it;
    }
  }
  for (const Hold& h : due) handle(h.pointer_id, PointerPhase::up, h.window_px);
}

}  // namespace engine::ui
