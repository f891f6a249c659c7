#pragma once
// The scene's drawable components, cameras, lights and backdrops, kept as they are enabled and
// disabled so no one walks the whole scene to find them.
#include <cstddef>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_system.h"

namespace engine {

class Scene;
class Camera;
class MeshRenderer;
class ParticleSystem;
class Light;
class Backdrop;

/// Items that each keep their own index into the list, for O(1) removal.
template <class T>
class SlotList {
 public:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  void add(T& item, std::size_t& slot) {
    if (slot != npos) return;
    slot = items_.size();
    items_.push_back(&item);
    slots_.push_back(&slot);
  }
  void remove(std::size_t& slot) {
    if (slot == npos || slot >= items_.size()) return;
    const std::size_t last = items_.size() - 1;
    items_[slot] = items_[last];
    slots_[slot] = slots_[last];
    *slots_[slot] = slot;
    items_.pop_back();
    slots_.pop_back();
    slot = npos;
  }
  const std::vector<T*>& items() const { return items_; }
  /// The item whose object was made first (as the scene's finders would answer), or nullptr.
  T* first_made() const {
    T* first = nullptr;
    for (T* t : items_)
      if (!first || t->game_object().made() < first->game_object().made()) first = t;
    return first;
  }

 private:
  std::vector<T*> items_;
  std::vector<std::size_t*> slots_;
};

/// A component's place in a SlotList; a copy of the component starts unlisted.
struct ListSlot {
  std::size_t index = static_cast<std::size_t>(-1);
  ListSlot() = default;
  ListSlot(const ListSlot&) {}
  ListSlot& operator=(const ListSlot&) { return *this; }
};

class RenderRegistry final : public SceneSystem {
 public:
  explicit RenderRegistry(Scene&) {}

  SlotList<MeshRenderer> meshes;
  SlotList<ParticleSystem> particles;
  /// Enabled cameras on active objects, in no particular order.
  SlotList<Camera> cameras;
  /// Enabled lights and backdrops on active objects, in no particular order.
  SlotList<Light> lights;
  SlotList<Backdrop> backdrops;
};

}  // namespace engine
