#pragma once
// The settings store as game code reaches it: the one the app registers with the runtime.
#include "engine/store/store.h"

namespace game::state {

/// The runtime's settings store. Without one registered (a set-up mistake) it logs an error once
/// and registers an in-memory store, so play goes on without persistence.
engine::Store& store();

}  // namespace game::state
