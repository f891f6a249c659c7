#pragma once
// GameObject: a named, tagged node of a scene with a transform, ordered children and components.
// Scripts address children by position, so child order is kept exactly as built.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  GameObject(Scene& scene, std::string name);
  ~GameObject() override;
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  Scene& scene() const { return *scene_; }
  /// Its place in the order its scene's objects were made (the finders' order, oldest first).
  std::uint64_t made() const { return made_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void set_tag(std::string tag) { tag_ = std::move(tag); }
  bool compare_tag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void set_layer(int layer) { layer_ = layer; }

  bool active_self() const { return active_self_; }
  /// True when this object and all its parents are active.
  bool active_in_hierarchy() const { return active_in_hierarchy_; }
  /// Shows or hides the object and its subtree, calling on_enable/on_disable as it changes.
  void set_active(bool active);

  GameObject* parent() const { return parent_; }
  /// Moves this object under `parent` (nullptr: a root), appended as its last child. With
  /// keep_world the world pose is kept, else the local one.
  void set_parent(GameObject* parent, bool keep_world = true);
  std::size_t child_count() const { return children_.size(); }
  /// Child by position, or nullptr when out of range.
  GameObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  const std::vector<GameObject*>& children() const { return children_; }
  std::size_t sibling_index() const;
  /// Direct child by name, or a path "a/b/c" of names.
  GameObject* find(std::string_view path) const;
  bool is_descendant_of(const GameObject& other) const;
  GameObject& root();

  template <class T, class... Args>
  T& add_component(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    if constexpr (std::is_copy_constructible_v<T>) {
      component->cloner = [](const Component& c) -> std::unique_ptr<Component> {
        return std::make_unique<T>(static_cast<const T&>(c));
      };
    }
    component->set_hooks(Component::hooks_of<T>());
    component->set_type_tag(Component::type_tag_of<T>());
    T& ref = *component;
    adopt(std::move(component));
    return ref;
  }

  template <class T>
  T* get_component() const {
    for (auto& c : components_)
      if (T* t = component_as<T>(*c); t && c->alive()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (T* t = component_as<T>(*c); t && c->alive()) out.push_back(t);
    return out;
  }
  /// First T on this object or any descendant (depth first), active or not when include_inactive.
  template <class T>
  T* get_component_in_children(bool include_inactive = false) {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> get_components_in_children(bool include_inactive = false) {
    std::vector<T*> out;
    collect_in_children(out, include_inactive);
    return out;
  }
  template <class T>
  T* get_component_in_parent() {
    for (GameObject* o = this; o; o = o->parent_)
      if (T* t = o->get_component<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// `c` as a T, or nullptr. The class tag answers without a cast when it names T, and for a
  /// final T whenever the tag is known at all (nothing else can be a T).
  template <class T>
  static T* component_as(Component& c) {
    if (c.type_tag() == Component::type_tag_of<T>()) return static_cast<T*>(&c);
    if constexpr (std::is_final_v<T>)
      if (c.type_tag()) return nullptr;
    return dynamic_cast<T*>(&c);
  }

  // Engine internals.
  bool destroy_pending() const { return destroy_pending_; }
  void mark_destroy_pending() { destroy_pending_ = true; }
  void set_active_in_hierarchy_flag(bool v) { active_in_hierarchy_ = v; }
  std::vector<GameObject*>& children_mut() { return children_; }
  void set_parent_raw(GameObject* p) { parent_ = p; }
  void set_made(std::uint64_t made) { made_ = made; }
  std::vector<std::unique_ptr<Component>>& components_mut() { return components_; }
  void release_identity() { release_handle(); }

 private:
  template <class T>
  void collect_in_children(std::vector<T*>& out, bool include_inactive) {
    if (!include_inactive && !active_in_hierarchy_) return;
    for (T* t : get_components<T>()) out.push_back(t);
    for (GameObject* c : children_) c->collect_in_children(out, include_inactive);
  }
  void adopt(std::unique_ptr<Component> component);

  Scene* scene_;
  std::uint64_t made_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_self_ = true;
  bool active_in_hierarchy_ = true;
  bool destroy_pending_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_{*this};
};

}  // namespace engine
