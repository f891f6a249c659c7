#pragma once
// Component: a script or engine part attached to a GameObject. The engine calls its hooks in the
// order documented in engine/core/LIFECYCLE.md. Only components that override update,
// fixed_update or late_update cost anything in those passes: the scene keeps one list per hook
// of the started, enabled and active components whose class overrides it.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Runtime;
class Collider;
struct Collision;
class CloneMap;

/// Identifies an invoked member for cancel_invoke / is_invoking.
using InvokeKey = std::array<unsigned char, 16>;

template <class C>
InvokeKey invoke_key(void (C::*method)()) {
  static_assert(sizeof(method) <= sizeof(InvokeKey));
  InvokeKey key{};
  std::memcpy(key.data(), &method, sizeof(method));
  return key;
}

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other)
      : Object(other), enabled_(other.enabled_), hooks_(other.hooks_), type_tag_(other.type_tag_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;

  GameObject& game_object() const { return *owner_; }
  Transform& transform() const;
  Scene& scene() const;
  Runtime& runtime() const;

  bool enabled() const { return enabled_; }
  /// Enabling calls on_enable (and awake/start as due) when the object is active; disabling calls
  /// on_disable.
  void set_enabled(bool enabled);
  bool is_active_and_enabled() const;

  // Lifecycle hooks (see LIFECYCLE.md).
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update() {}
  virtual void fixed_update() {}
  virtual void late_update() {}
  virtual void on_disable() {}
  virtual void on_destroy() {}

  // Contact hooks, delivered after the physics step.
  virtual void on_trigger_enter(Collider&) {}
  virtual void on_trigger_stay(Collider&) {}
  virtual void on_trigger_exit(Collider&) {}
  virtual void on_collision_enter(Collision&) {}
  virtual void on_collision_exit(Collision&) {}

  /// After instantiate copied this component, points Refs into the original tree at the copies.
  virtual void remap_refs(const CloneMap&) {}

  /// Runs `method` on this component after `seconds` of game time. Cancelled if this is destroyed.
  template <class C>
  void invoke(void (C::*method)(), double seconds) {
    C* self = static_cast<C*>(this);
    schedule_invoke(invoke_key(method), seconds, -1.0, [self, method] { (self->*method)(); });
  }
  /// Runs `method` after `delay`, then every `rate` seconds of game time.
  template <class C>
  void invoke_repeating(void (C::*method)(), double delay, double rate) {
    C* self = static_cast<C*>(this);
    schedule_invoke(invoke_key(method), delay, rate, [self, method] { (self->*method)(); });
  }
  template <class C>
  void cancel_invoke(void (C::*method)()) {
    const InvokeKey key = invoke_key(method);
    cancel_invokes(&key);
  }
  void cancel_invoke() { cancel_invokes(nullptr); }
  template <class C>
  bool is_invoking(void (C::*method)()) const {
    const InvokeKey key = invoke_key(method);
    return invoking(&key);
  }
  bool is_invoking() const { return invoking(nullptr); }

  /// Starts a sequence now: it runs to its first wait before this returns. Returns an id.
  std::uint64_t start_sequence(Sequence sequence);
  void stop_sequence(std::uint64_t id);
  void stop_all_sequences();

  // Engine internals.
  static constexpr unsigned kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4;
  /// The per-frame hooks class T overrides (found where name lookup finds them: a class that
  /// inherits them from Component alone overrides none).
  template <class T>
  static constexpr unsigned hooks_of() {
    unsigned hooks = 0;
    if constexpr (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::fixed_update), void (Component::*)()>) hooks |= kFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::late_update), void (Component::*)()>) hooks |= kLateUpdate;
    return hooks;
  }
  /// The per-frame hooks this component's class overrides (set by add_component).
  unsigned hooks() const { return hooks_; }
  void set_hooks(unsigned hooks) { hooks_ = hooks; }
  /// A tag naming the component's own class, one per class: lookups by type compare it before
  /// they cast (set by add_component; a copy keeps it; nullptr when unknown).
  template <class T>
  static const void* type_tag_of() {
    return &kTypeTag<T>;
  }
  const void* type_tag() const { return type_tag_; }
  void set_type_tag(const void* tag) { type_tag_ = tag; }
  /// Which hook lists of its scene hold it now.
  unsigned listed = 0;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }
  void attach(GameObject& owner) { owner_ = &owner; }
  void mark_awoken() { awoken_ = true; }
  void mark_started() { started_ = true; }
  bool enable_called() const { return enable_called_; }
  void set_enable_called(bool v) { enable_called_ = v; }
  /// Copies this component (set by add_component for copy-constructible types).
  std::function<std::unique_ptr<Component>(const Component&)> cloner;

  void release_identity() { release_handle(); }
  /// The order the scene registered it in; the hook lists run in this order.
  std::uint64_t scene_order = 0;
  bool registered() const { return scene_order != 0; }

 private:
  void schedule_invoke(const InvokeKey& key, double delay, double rate, std::function<void()> fn);
  void cancel_invokes(const InvokeKey* key);
  bool invoking(const InvokeKey* key) const;

  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enable_called_ = false;  // on_enable ran and on_disable has not
  unsigned hooks_ = kUpdate | kFixedUpdate | kLateUpdate;
  const void* type_tag_ = nullptr;

  template <class T>
  static constexpr char kTypeTag = 0;
};

}  // namespace engine
