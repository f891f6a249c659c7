/*
 * Hands out table slots, freed ones first; acquire bumps the slot's generation, so index 3
 * released at generation 1 returns as generation 2.
 */
#include "engine/core/object.h"

namespace engine {

Handle HandleTable::acquire(Object* object) {
  std::uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.object = object;
  if (++s.generation == 0) s.generation = 1;
  return {index, s.generation};
}

void HandleTable::release(Handle handle) {
  // A stale or repeated release stops here, keeping free_ without duplicates.
  if (lookup(handle) == nullptr) return;
  Slot& s = slots_[handle.index];
  s.object = nullptr;
  free_.push_back(handle.index);
}

}  // namespace engine
