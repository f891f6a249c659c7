/*
 * Looks the settings store up in the current runtime on each call and keeps no pointer of its own.
 */
#include "game/state/store.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace game::state {

engine::Store& store() {
  engine::Runtime& runtime = engine::Runtime::current();
  if (engine::Store* registered = runtime.service<engine::Store>()) return *registered;
  engine::log::error(
      "no settings store is registered with the runtime (register one with "
      "set_service<engine::Store>); progress now lives in memory only");
  // Registering it lets the next call return at the lookup, so the error isn't repeated.
  return runtime.set_service<engine::Store>(std::shared_ptr<engine::Store>(engine::Store::in_memory()));
}

}  // namespace game::state
