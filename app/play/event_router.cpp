/*
 * Decides for each event gathered since the last frame whether the UI uses it up or it goes on to
 * input. apply ages the input, then sends the events one by one through route, which returns early
 * when the UI took a pointer, key or pad button and otherwise ends in feed. Mouse and touch events
 * that SDL makes out of each other are dropped, so one press isn't handled twice. Without a scene
 * no pointer or command is offered to the UI.
 */
#include "app/play/event_router.h"

#include <algorithm>

#include "app/session/menu_keys.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_system.h"

namespace app {

namespace {
constexpr int kMousePointer = 0;

// Marks the commands a held key may repeat; route lets the others act only on the first press, so
// holding a key can't trigger them again and again.
bool is_direction(engine::ui::NavCommand command) {
  using engine::ui::NavCommand;
  return command == NavCommand::up || command == NavCommand::down || command == NavCommand::left ||
         command == NavCommand::right;
}
}  // namespace

void EventRouter::apply(engine::Scene* scene) {
  input_->begin_frame();
  // Swap out first: a click callback may load a scene, and nothing here may see events twice.
  std::vector<SDL_Event> events;
  events.swap(pending_);
  for (const SDL_Event& e : events) route(scene, e);
}

// Ids are slot numbers plus one. With fingers 7 and 9 down they are 1 and 2; when 7 lifts, its
// slot becomes -1 instead of being erased, so 9 keeps id 2 and the next new finger gets 1. A
// release with no slot gives -1, which route doesn't offer to the UI.
int EventRouter::finger_pointer(std::int64_t finger, bool release) {
  auto it = std::find(fingers_.begin(), fingers_.end(), finger);
  if (it == fingers_.end()) {
    if (release) return -1;
    it = std::find(fingers_.begin(), fingers_.end(), std::int64_t{-1});
    if (it == fingers_.end()) it = fingers_.insert(fingers_.end(), finger);
    *it = finger;
  }
  const int id = static_cast<int>(it - fingers_.begin()) + 1;
  if (release) *it = -1;
  return id;
}

void EventRouter::route(engine::Scene* scene, const SDL_Event& e) {
  using engine::ui::PointerPhase;
  auto ui_takes = [&](int pointer, PointerPhase phase, glm::vec2 window_px) {
    return scene && engine::ui::handle_pointer(*scene, pointer, phase, window_px);
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Touches also arrive as mouse events; the finger events below carry them.
      if (e.button.which == SDL_TOUCH_MOUSEID) return;
      if (e.button.button == SDL_BUTTON_LEFT &&
          ui_takes(kMousePointer, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::down : PointerPhase::up,
                   {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}))
        return;
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      if (ui_takes(kMousePointer, PointerPhase::move, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}))
        return;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
      const int pointer = finger_pointer(finger, e.type == SDL_FINGERUP);
      // SDL gives finger positions as fractions of the window, so 0.5 across a window 1280 wide
      // becomes 640, in the same units as the mouse.
      const glm::vec2 size(input_->window_size());
      const glm::vec2 window_px{e.tfinger.x * size.x, e.tfinger.y * size.y};
      const PointerPhase phase = e.type == SDL_FINGERDOWN ? PointerPhase::down
                                 : e.type == SDL_FINGERUP ? PointerPhase::up
                                                          : PointerPhase::move;
      if (pointer >= 0 && ui_takes(pointer, phase, window_px)) return;
      break;
    }
    case SDL_KEYDOWN:
      // Keys work the panels first; a key the UI used does not also steer the bike.
      if (const auto command = nav_command_for_key(e.key.keysym.sym, (e.key.keysym.mod & KMOD_SHIFT) != 0);
          command && scene && (!e.key.repeat || is_direction(*command)) && engine::ui::navigate(*scene, *command))
        return;
      break;
    case SDL_CONTROLLERBUTTONDOWN:
      if (const auto command = nav_command_for_pad_button(static_cast<SDL_GameControllerButton>(e.cbutton.button));
          command && scene && engine::ui::navigate(*scene, *command))
        return;
      break;
    case SDL_CONTROLLERAXISMOTION:
      // The stick steers too, so its motion always reaches input as well.
      if (const auto command = stick_.axis_moved(static_cast<SDL_GameControllerAxis>(e.caxis.axis), e.caxis.value);
          command && scene)
        engine::ui::navigate(*scene, *command);
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        if (scene) engine::ui::cancel_pointers(*scene);
        // A finger lifted after this finds no slot, unless it has moved again, and so goes to
        // input alone.
        fingers_.clear();
      }
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) engine::ui::set_screen_size(e.window.data1, e.window.data2);
      break;
    default: break;
  }
  input_->feed(e);
}

}  // namespace app
