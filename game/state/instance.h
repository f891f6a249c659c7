#pragma once
// The lookup behind the `Instance` accessors of a scene's single controller. References left over
// from an unloaded scene compare empty, so the lookup falls back to searching the loaded scene.
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace game::state {

/// `slot` when it names a live object, else the first active `T` of the loaded scene, stored back
/// into `slot`. Empty when no scene is loaded or it holds no `T`.
template <class T>
engine::Ref<T> find_instance(engine::Ref<T>& slot) {
  if (slot) return slot;
  engine::Runtime* runtime = engine::Runtime::current_or_null();
  engine::Scene* scene = runtime ? runtime->active_scene() : nullptr;
  slot = scene ? scene->find_component<T>() : nullptr;
  return slot;
}

}  // namespace game::state
