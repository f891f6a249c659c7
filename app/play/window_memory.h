#pragma once
// The window as the player left it: size, corner and fullscreen, kept in the settings store and
// given back at the next start (the command line's --size and --fullscreen win).
#include <SDL2/SDL_events.h>

#include "app/cli/options.h"
#include "engine/platform/window.h"  // WindowDef
#include "engine/store/store.h"

namespace app {

/// `def` with the remembered size, corner and fullscreen state where the options leave them open.
void restore_window_state(const engine::Store& store, const Options& options, engine::WindowDef& def);
/// Stores what `event` changed about the window, which is now `fullscreen` or not (moves and
/// resizes of the windowed state, entering or leaving fullscreen).
void remember_window_state(engine::Store& store, bool fullscreen, const SDL_Event& event);

}  // namespace app
