#pragma once
// The `instance` field of a scene's single controller, and the lookup behind the `Instance`
// accessors. References left over from an unloaded scene compare empty, so the lookup falls back
// to searching the loaded scene.
#include "engine/core/ref.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace state {

/// Storage of a class-wide reference to the controller `Self`. Owners name it through a reference
/// member: `Self` is still incomplete while it lists its bases, and a `Ref<Self>` member there
/// would need it complete.
template <class Self>
inline engine::Ref<Self> controller_slot{};

/// The class-wide `instance` field of `Self`: the live controller of the loaded scene, if any.
template <class Self>
struct SingletonField {
  static engine::Ref<Self>& instance;
};
template <class Self>
engine::Ref<Self>& SingletonField<Self>::instance = controller_slot<Self>;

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

}  // namespace state
