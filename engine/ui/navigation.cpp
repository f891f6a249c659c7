/*
 * Each command collects the reachable controls afresh, looks up the remembered focus among them,
 * then taps it, steps a slider or picks another control and lays the ring over the result. The
 * focus is matched by address against that fresh list, so a control that was covered, hidden or
 * disabled is simply no longer found. At frame end the list is built again while the ring shows,
 * to follow moving controls and replace a lost focus. Hiding just clears a flag, which the next
 * frame end turns into an inactive ring object.
 */
#include "engine/ui/navigation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walk.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

constexpr int kRingSortOrder = 950;  // over the game's canvases, under the ads and notices
constexpr float kRingOutset = 6.0f;  // canvas units around the control
constexpr float kRingWidth = 4.0f;
constexpr float kRowHeight = 24.0f;  // window pixels within which two controls share a reading row

glm::vec2 direction_of(NavCommand command) {
  switch (command) {
    case NavCommand::up: return {0.0f, -1.0f};  // window space is y down
    case NavCommand::down: return {0.0f, 1.0f};
    case NavCommand::left: return {-1.0f, 0.0f};
    case NavCommand::right: return {1.0f, 0.0f};
    default: return {0.0f, 0.0f};
  }
}

bool reading_order(const Navigator::Candidate& a, const Navigator::Candidate& b) {
  // Rows are fixed bands counted from the window's top: centres at y 30 and 47 share row 1 and
  // sort by x, while 47 and 49 fall in rows 1 and 2. Fixed bands keep the order transitive, as the
  // sort requires; a plain "closer than 24 pixels" test would not.
  const float row_a = std::floor(a.window_rect.center().y / kRowHeight);
  const float row_b = std::floor(b.window_rect.center().y / kRowHeight);
  if (row_a != row_b) return row_a < row_b;
  return a.window_rect.center().x < b.window_rect.center().x;
}

// The nearest candidate in `direction`: distance along it counts once, sideways twice, so the
// focus keeps to its row or column when there is a choice.
const Navigator::Candidate* nearest_towards(const std::vector<Navigator::Candidate>& all, const Rect& from,
                                            glm::vec2 direction) {
  const Navigator::Candidate* best = nullptr;
  float best_score = std::numeric_limits<float>::max();
  for (const auto& c : all) {
    const glm::vec2 d = c.window_rect.center() - from.center();
    const float along = glm::dot(d, direction);
    // Drops the starting control itself (distance 0) and whatever is level with it or behind it;
    // the one-pixel margin absorbs rounding.
    if (along <= 1.0f) continue;
    // The cross product with a unit direction is the sideways distance. Going right, a control at
    // (100, 0) scores 100 and one at (60, 30) scores 60 + 2 * 30 = 120, so the farther one in the
    // same row wins.
    const float score = along + 2.0f * std::abs(d.x * direction.y - d.y * direction.x);
    if (score < best_score) {
      best_score = score;
      best = &c;
    }
  }
  return best;
}

// The result points into `all`, so it is valid only while that vector lives unchanged. An empty
// focus matches nothing.
const Navigator::Candidate* find(const std::vector<Navigator::Candidate>& all, const Selectable* control) {
  for (const auto& c : all)
    if (c.control == control) return &c;
  return nullptr;
}

const Navigator::Candidate* default_of(const std::vector<Navigator::Candidate>& all) {
  for (const auto& c : all)
    if (c.control->default_focus) return &c;
  // Null only for an empty list; callers that have ruled that out may dereference the result.
  return all.empty() ? nullptr : &all.front();
}

// Searches reachable candidates only, so a back button covered by a panel is not pressed through
// it.
Button* back_control_of(const std::vector<Navigator::Candidate>& all) {
  for (const auto& c : all)
    if (auto* b = dynamic_cast<Button*>(c.control); b && b->back_control) return b;
  return nullptr;
}

GameObject& bar(Scene& scene, GameObject& parent) {
  GameObject& o = scene.create("FocusRingEdge", &parent);
  auto& image = o.add_component<Image>();
  image.color = rgb(0xffc83d);
  // The bars are drawn above the game's canvases, so they must not take hits meant for what lies
  // under them.
  image.raycast_target = false;
  return o;
}

}  // namespace

bool navigate(Scene& scene, NavCommand command) { return scene.system<Navigator>().command(command); }

Selectable* focused_control(Scene& scene) {
  // A scene without a Navigator has no focus, so null is a normal answer here.
  const Navigator* n = scene.find_system<Navigator>();
  return n ? n->focused() : nullptr;
}

void hide_focus(Scene& scene) {
  if (Navigator* n = scene.find_system<Navigator>()) n->hide();
}

std::vector<Navigator::Candidate> Navigator::candidates() const {
  std::vector<Candidate> out;
  for (const UiNode& node : ui_nodes_in_draw_order(*scene_)) {
    for (Selectable* s : node.object->get_components<Selectable>()) {
      if (!s->navigable || !s->can_interact() || !is_visible(*node.object)) continue;
      // Axis-aligned window bounds, so a rotated control is represented by the box around it.
      const Rect rect = bounds(node.local, node.to_canvas.then(node.canvas->to_window()));
      // Out of reach when something a finger would hit first covers its middle.
      if (rect.empty() || control_at(*scene_, rect.center()) != s) continue;
      out.push_back({s, rect});
      // One entry per object, for its first control that passes the tests.
      break;
    }
  }
  // Stable, so controls in the same row with equal x keep their draw order.
  std::stable_sort(out.begin(), out.end(), reading_order);
  return out;
}

bool Navigator::command(NavCommand command) {
  // `current`, `next` and the results of the helpers point into this list, so it has to stay
  // unchanged until the command is done.
  const std::vector<Candidate> all = candidates();
  if (all.empty()) {
    ring_shown_ = false;
    return false;
  }
  const Candidate* current = find(all, focus_.get());
  if (command == NavCommand::back) {
    Button* back = back_control_of(all);
    if (!back) return false;
    // Works with the ring hidden as well. The focus is stored before the tap, because a press may
    // close the screen this button belongs to.
    focus_ = Ref<Selectable>(*back);
    scene_->system<UiSystem>().tap(*back, find(all, back)->window_rect.center());
    return true;
  }
  // The first key only shows where the focus is; nothing moves or fires unseen.
  if (!ring_shown_ || !current) {
    // A remembered control that is still reachable is kept, so after pointer use the ring returns
    // to where it was. The list is not empty here, hence default_of() cannot give null.
    current = current ? current : default_of(all);
    focus_ = Ref<Selectable>(*current->control);
    ring_shown_ = true;
    place_ring(current->window_rect);
    return true;
  }
  const Candidate* next = current;
  auto* slider = dynamic_cast<Slider*>(current->control);
  switch (command) {
    case NavCommand::activate:
      // Returns right after the tap without touching the ring: the press may have changed the UI,
      // and frame_end() places the ring from a new list.
      scene_->system<UiSystem>().tap(*current->control, current->window_rect.center());
      return true;
    case NavCommand::left:
    case NavCommand::right:
      if (slider) {
        // A tenth of the range for each key press: on a slider from 0 to 1, right takes 0.5 to
        // 0.6. set_value() clamps, so at either end the key is still used up and the focus stays.
        const float step = (slider->max_value - slider->min_value) / 10.0f;
        slider->set_value(slider->value() + (command == NavCommand::right ? step : -step));
        return true;
      }
      [[fallthrough]];
    case NavCommand::up:
    case NavCommand::down:
      // With nothing in that direction `next` stays the current control, and the key still counts
      // as used.
      if (const Candidate* c = nearest_towards(all, current->window_rect, direction_of(command))) next = c;
      break;
    case NavCommand::next:
    case NavCommand::previous: {
      const auto i = static_cast<std::ptrdiff_t>(current - all.data());
      const auto n = static_cast<std::ptrdiff_t>(all.size());
      // Adding n - 1 instead of subtracting 1 keeps the remainder from going negative: with four
      // controls, previous from 0 gives 3 % 4 = 3, and next from 3 gives 4 % 4 = 0.
      next = &all[static_cast<std::size_t>((i + (command == NavCommand::next ? 1 : n - 1)) % n)];
      break;
    }
    case NavCommand::back: break;
  }
  focus_ = Ref<Selectable>(*next->control);
  place_ring(next->window_rect);
  return true;
}

void Navigator::frame_end() {
  if (!ring_shown_) {
    // hide() takes effect here. The ring object does not exist until the first placement, hence
    // the null test.
    if (ring_ && ring_->active_self()) ring_->set_active(false);
    return;
  }
  const std::vector<Candidate> all = candidates();
  const Candidate* current = find(all, focus_.get());
  // The focused control went away (its panel closed, another covers it): the screen now on top
  // gets the focus at its default control.
  if (!current) current = default_of(all);
  if (!current) {
    // `focus_` is left alone, so if that control becomes reachable again the next key returns to
    // it.
    ring_shown_ = false;
    if (ring_) ring_->set_active(false);
    return;
  }
  focus_ = Ref<Selectable>(*current->control);
  place_ring(current->window_rect);
}

void Navigator::place_ring(const Rect& window_rect) {
  if (!ring_) {
    GameObject& canvas = scene_->create("FocusCanvas");
    canvas.add_component<Canvas>().sort_order = kRingSortOrder;
    GameObject& ring = scene_->create("FocusRing", &canvas);
    // The creation order matters: the children are addressed by index below as top, bottom, left
    // and right.
    for (int i = 0; i < 4; ++i) bar(*scene_, ring);
    ring_ = ring;
  }
  const Canvas* canvas = ring_->parent()->get_component<Canvas>();
  // Window y runs down and canvas y up, so min x is paired with max y to get the canvas's
  // lower-left corner, and the reverse for the upper-right.
  const glm::vec2 a = canvas->window_to_canvas({window_rect.min.x, window_rect.max.y});
  const glm::vec2 b = canvas->window_to_canvas({window_rect.max.x, window_rect.min.y});
  // The outset applies on both sides: a 200 by 60 control gets a 212 by 72 ring.
  const glm::vec2 size = glm::abs(b - a) + glm::vec2(2.0f * kRingOutset);
  rect_transform(*ring_).place({0.0f, 0.0f}, (a + b) * 0.5f, size);
  const auto& edges = ring_->children();
  const float w = kRingWidth;
  // Each bar is centred half its width inside the ring's edge, so its outer side is flush with it.
  // With an outset of 6 and a width of 4, a gap of 2 units stays around the control.
  rect_transform(*edges[0]).place({0.5f, 1.0f}, {0.0f, -w / 2.0f}, {size.x, w});
  rect_transform(*edges[1]).place({0.5f, 0.0f}, {0.0f, w / 2.0f}, {size.x, w});
  rect_transform(*edges[2]).place({0.0f, 0.5f}, {w / 2.0f, 0.0f}, {w, size.y});
  rect_transform(*edges[3]).place({1.0f, 0.5f}, {-w / 2.0f, 0.0f}, {w, size.y});
  // Activated after the placement, so the ring does not appear at its former position.
  if (!ring_->active_self()) ring_->set_active(true);
}

}  // namespace engine::ui
