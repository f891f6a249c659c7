/*
 * Carries the window's size, place and fullscreen state from one run to the next through the
 * store: one function fills the window definition before opening, the other follows the window's
 * events.
 */
#include "app/play/window_memory.h"

#include "game/state/keys.h"

namespace app {

namespace keys = game::state::keys;

void restore_window_state(const engine::Store& store, const Options& options, engine::WindowDef& def) {
  const int width = keys::get(store, keys::WindowWidth), height = keys::get(store, keys::WindowHeight);
  // Width and height are taken as a pair or not at all, so one value out of range leaves both as
  // they were.
  if (!options.size_given && width >= 320 && height >= 180 && width <= 16384 && height <= 16384) {
    def.width = width;
    def.height = height;
  }
  // Zero and negative coordinates can be real positions, so a separate flag, set when a move is
  // recorded, tells whether there is one to restore.
  if (keys::get(store, keys::WindowPlaced) == 1)
    def.position = glm::ivec2(keys::get(store, keys::WindowX), keys::get(store, keys::WindowY));
  if (!options.fullscreen) def.fullscreen = keys::get(store, keys::WindowFullscreen) == 1;
}

void remember_window_state(engine::Store& store, bool fullscreen, const SDL_Event& event) {
  if (event.type != SDL_WINDOWEVENT) return;
  auto keep = [&store](const keys::IntKey& key, int value) {
    if (keys::get(store, key) != value) keys::set(store, key, value);
  };
  keep(keys::WindowFullscreen, fullscreen ? 1 : 0);
  // The desktop-sized fullscreen window says nothing about the window to come back to.
  if (fullscreen) return;
  if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
    keep(keys::WindowWidth, event.window.data1);
    keep(keys::WindowHeight, event.window.data2);
  } else if (event.window.event == SDL_WINDOWEVENT_MOVED) {
    keep(keys::WindowX, event.window.data1);
    keep(keys::WindowY, event.window.data2);
    keep(keys::WindowPlaced, 1);
  }
}

}  // namespace app
