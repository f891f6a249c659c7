/*
 * Keeps the links of the object tree and tells the scene when they, an active flag or the
 * components change. set_parent() moves an object between its parent's children and the scene's
 * roots, so it is listed in one of them. The scene is told last, when the new state is already in
 * place.
 */
#include "engine/core/game_object.h"

#include <algorithm>

#include "engine/core/scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::set_active(bool active) {
  if (active_self_ == active) return;
  active_self_ = active;
  scene_->activation_changed(*this);
}

void GameObject::set_parent(GameObject* parent, bool keep_world) {
  if (parent == parent_) return;
  // With a loop, root() would follow parent_ forever. The refusal is silent: nothing changes.
  if (parent && (parent == this || parent->is_descendant_of(*this))) return;  // no cycles
  // Read before relinking, while the old parent still determines the world pose.
  const glm::vec3 world_pos = transform_.position();
  const glm::quat world_rot = transform_.rotation();
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    scene_->remove_root(*this);
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  else scene_->add_root(*this);
  if (keep_world) {
    transform_.set_position(world_pos);
    transform_.set_rotation(world_rot);
  } else {
    transform_.set_local_position(transform_.local_position());
  }
  // A move can change whether the object is active in the hierarchy, though its own flag stays the
  // same.
  scene_->activation_changed(*this);
}

std::size_t GameObject::sibling_index() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots();
  return static_cast<std::size_t>(std::find(list.begin(), list.end(), this) - list.begin());
}

GameObject* GameObject::find(std::string_view path) const {
  const GameObject* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    for (GameObject* c : at->children_)
      if (c->alive() && c->name_ == part) {
        next = c;
        break;
      }
    at = next;
    // For "a/b" the first pass matches "a" and leaves "b". The first live match is followed
    // without going back to try a sibling of the same name.
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // Still at this object means the path was empty, which finds nothing.
  return const_cast<GameObject*>(at == this ? nullptr : at);
}

bool GameObject::is_descendant_of(const GameObject& other) const {
  for (const GameObject* p = parent_; p; p = p->parent_)
    if (p == &other) return true;
  return false;
}

GameObject& GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

void GameObject::adopt(std::unique_ptr<Component> component) {
  component->attach(*this);
  // Taken before the move empties the pointer; the component itself stays where it is on the heap.
  Component& c = *component;
  components_.push_back(std::move(component));
  scene_->component_added(c);
}

}  // namespace engine
