#pragma once
// Scene: owns its object tree and the per-scene systems, and runs the phases of a frame in the
// order written in LIFECYCLE.md; delayed destroys, invokes and sequences wait in its Scheduler.
// Objects made by a builder before the scene goes live are awoken together when it is activated.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene_system.h"
#include "engine/core/scheduler.h"

namespace engine {

class Runtime;

class Scene {
 public:
  Scene(Runtime& runtime, std::string name, int build_index);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The runtime that runs this scene.
  Runtime& runtime() const { return *runtime_; }
  /// The name it was built under.
  const std::string& name() const { return name_; }
  /// Its index in the build list.
  int build_index() const { return build_index_; }
  /// True once activated: hooks are called as objects are made and shown.
  bool live() const { return live_; }

  /// A new object, as the last child of `parent` (or a root), at the parent's origin.
  GameObject& create(std::string name, GameObject* parent = nullptr);
  /// A copy of `original` and its subtree, components included, as the last child of `parent`.
  GameObject& instantiate(const GameObject& original, GameObject* parent = nullptr);
  /// The same, placed at a world position and rotation.
  GameObject& instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          GameObject* parent = nullptr);

  /// Destroys at the end of the current step, or after `delay` seconds of game time.
  void destroy(GameObject& object, double delay = 0.0);
  /// The same for one component.
  void destroy(Component& component, double delay = 0.0);
  /// Destroys at once: hooks run and references empty now; memory is freed at the next flush.
  void destroy_now(GameObject& object);
  /// The same for one component.
  void destroy_now(Component& component);

  // Finders look at objects active in the hierarchy unless include_inactive, oldest object first.
  /// The first object named `name`, or nullptr.
  GameObject* find(std::string_view name, bool include_inactive = false) const;
  /// The first object tagged `tag` (exact, case-sensitive), or nullptr.
  GameObject* find_with_tag(std::string_view tag, bool include_inactive = false) const;
  /// Every object tagged `tag`.
  std::vector<GameObject*> find_all_with_tag(std::string_view tag, bool include_inactive = false) const;
  /// The first component of type T, or nullptr.
  template <class T>
  T* find_component(bool include_inactive = false) const {
    for (auto& o : objects_)
      if (o && o->alive() && (include_inactive || o->active_in_hierarchy()))
        if (T* t = o->get_component<T>()) return t;
    return nullptr;
  }
  /// Every component of type T.
  template <class T>
  std::vector<T*> find_components(bool include_inactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_)
      if (o && o->alive() && (include_inactive || o->active_in_hierarchy()))
        for (auto& c : o->components())
          if (T* t = GameObject::component_as<T>(*c); t && c->alive()) out.push_back(t);
    return out;
  }
  /// The objects without a parent, in the order they were made.
  const std::vector<GameObject*>& roots() const { return roots_; }
  /// Objects alive in the scene (destroyed ones are not counted).
  std::size_t object_count() const { return live_objects_; }

  /// Delayed destroys, invokes and sequences of this scene's components.
  Scheduler& scheduler() { return scheduler_; }

  /// The scene's system of type T, made on first use with T(Scene&).
  template <class T>
  T& system() {
    if (T* t = find_system<T>()) return *t;
    auto made = std::make_unique<T>(*this);
    T& ref = *made;
    add_system(typeid(T), std::move(made));
    return ref;
  }
  /// The scene's system of type T, or nullptr when none was made.
  template <class T>
  T* find_system() const {
    for (auto& [type, s] : systems_)
      if (type == std::type_index(typeid(T))) return static_cast<T*>(s.get());
    return nullptr;
  }

  // Frame phases, driven by the Runtime (see LIFECYCLE.md).
  /// Goes live: awakes and enables what the builder made, parents first.
  void activate();
  /// Runs the pending starts (and those of components they enable).
  void run_starts();
  /// Every fixed_update, each system's fixed step, then the destroy flush.
  void run_fixed_step(double dt);
  /// Every update.
  void run_update();
  /// What the scheduler has due now.
  void run_scheduled();
  /// Every late_update, then each system's frame end.
  void run_late_update();
  /// Runs the queued destroys and frees what was destroyed.
  void flush();

  // Internals used by GameObject and Component.
  /// Registers a new component; enables it at once when the scene is live and its object active.
  void component_added(Component& component);
  /// Follows an object's active flag down its subtree, calling the hooks that change.
  void activation_changed(GameObject& object);
  /// Calls on_enable or on_disable after a component's enabled flag changed.
  void component_enabled_changed(Component& component);
  /// Takes an object off the list of roots (it got a parent).
  void remove_root(GameObject& object);
  /// Puts an object on the list of roots (it lost its parent).
  void add_root(GameObject& object);

 private:
  void add_system(std::type_index type, std::unique_ptr<SceneSystem> system);
  void enable_path(Component& c);
  void disable_path(Component& c);
  void destroy_subtree(GameObject& object);
  void destroy_component_now(Component& c);
  /// Puts a started, enabled and active component on the lists of the hooks it overrides.
  void join_hooks(Component& c);
  /// Takes it off them.
  void leave_hooks(Component& c);
  /// Calls `fn` on each component of hook list `list` in registration order. A component that
  /// joins later in the order during the pass is called in it; one that leaves is not.
  template <class Fn>
  void each_listed(int list, Fn&& fn);

  Runtime* runtime_;
  std::string name_;
  int build_index_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::size_t live_objects_ = 0;
  std::uint64_t made_ = 0;  // objects made so far
  std::vector<GameObject*> roots_;
  enum HookList { kUpdateList, kFixedUpdateList, kLateUpdateList, kHookLists };
  std::vector<Component*> hook_lists_[kHookLists];  // each in scene_order
  std::uint64_t hook_list_changes_ = 0;
  std::uint64_t next_order_ = 1;
  bool tearing_down_ = false;
  std::vector<Ref<Component>> start_queue_;
  std::vector<GameObject*> destroy_queue_;
  std::vector<Ref<Component>> component_destroy_queue_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> component_graveyard_;
  Scheduler scheduler_;
  std::vector<std::pair<std::type_index, std::unique_ptr<SceneSystem>>> systems_;
};

}  // namespace engine
