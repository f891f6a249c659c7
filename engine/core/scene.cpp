/*
 * Keeps a tree of game objects and takes their components through awake, enable, start, the
 * updates, disable and destroy. Enabling awakes a component once and queues its start; run_starts
 * then puts it on the sorted hook lists that the update phases walk. Destroying has two stages:
 * hooks run and identities are released first, while the memory waits in the graveyards for flush,
 * so a component can be destroyed from within its own hook. Since hooks may add, hide or destroy
 * things, many loops here copy a list, go by index or find their place again.
 */
#include "engine/core/scene.h"

#include <algorithm>

#include "engine/core/clone_map.h"
#include "engine/core/log.h"

namespace engine {

Scene::Scene(Runtime& runtime, std::string name, int build_index)
    : runtime_(&runtime), name_(std::move(name)), build_index_(build_index), scheduler_(*this) {}

Scene::~Scene() {
  // Objects go first (their on_disable/on_destroy may still talk to the systems), then systems.
  tearing_down_ = true;  // nothing runs a hook pass again: the lists need no upkeep
  for (auto& list : hook_lists_) list.clear();
  // Walks a copy, because on_destroy hooks may add or remove roots.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots) destroy_subtree(*r);
  scheduler_.finish_all();
  graveyard_.clear();
  component_graveyard_.clear();
  objects_.clear();
  systems_.clear();
}

// ---- making objects -------------------------------------------------------------------------

GameObject& Scene::create(std::string name, GameObject* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  o.set_made(++made_);
  ++live_objects_;
  if (parent) {
    o.set_parent_raw(parent);
    parent->children_mut().push_back(&o);
    o.set_active_in_hierarchy_flag(parent->active_in_hierarchy());
  } else {
    roots_.push_back(&o);
  }
  return o;
}

GameObject& Scene::instantiate(const GameObject& original, GameObject* parent) {
  // Copy the tree hidden, remap references inside it, then show it so awake sees finished objects.
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> copied;
  std::function<GameObject&(const GameObject&, GameObject*)> copy = [&](const GameObject& from,
                                                                        GameObject* under) -> GameObject& {
    GameObject& to = create(from.name(), under);
    map.add(from, to);
    to.set_tag(from.tag());
    to.set_layer(from.layer());
    to.transform().set_local_position(from.transform().local_position());
    to.transform().set_local_rotation(from.transform().local_rotation());
    to.transform().set_local_scale(from.transform().local_scale());
    // The root's own inactive flag is left out here and applied once references are remapped and
    // components registered.
    if (&from != &original && !from.active_self()) to.set_active(false);
    for (auto& c : from.components()) {
      if (!c->alive()) continue;
      if (!c->cloner) {
        log::error("instantiate: a component of \"", from.name(), "\" cannot be copied; the copy lacks it");
        continue;
      }
      std::unique_ptr<Component> made = c->cloner(*c);
      made->cloner = c->cloner;
      made->attach(to);
      Component& ref = *made;
      to.components_mut().push_back(std::move(made));
      map.add(*c, ref);
      copied.emplace_back(c.get(), &ref);
    }
    for (GameObject* child : from.children())
      if (child->alive()) copy(*child, &to);
    return to;
  };

  // Children of an inactive holder are created inactive, so component_added gives the copies their
  // order without calling awake or on_enable.
  GameObject& holder = create("__instantiate");
  holder.set_active(false);
  GameObject& root = copy(original, &holder);
  // Needs the whole tree copied first: a component may refer to an object or component that was
  // copied after it.
  for (auto& [from, to] : copied) to->remap_refs(map);
  // Register the copies' components with the scene (no hooks yet: the holder is hidden).
  for (auto& [from, to] : copied) component_added(*to);
  if (!original.active_self()) root.set_active(false);
  root.set_parent(parent, false);  // shows the copy when its new parent is active
  destroy_now(holder);
  return root;
}

GameObject& Scene::instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               GameObject* parent) {
  GameObject& made = instantiate(original, parent);
  made.transform().set_position(position);
  made.transform().set_rotation(rotation);
  return made;
}

void Scene::component_added(Component& c) {
  // The order is given once and kept, because the hook lists are sorted and searched by it.
  if (!c.registered()) c.scene_order = next_order_++;
  if (live_ && c.game_object().active_in_hierarchy()) enable_path(c);
}

// ---- hook lists ------------------------------------------------------------------------------

namespace {
// The hook each list holds, by HookList.
constexpr unsigned kListHooks[] = {Component::kUpdate, Component::kFixedUpdate, Component::kLateUpdate};

bool before(const Component* a, std::uint64_t order) { return a->scene_order < order; }
}  // namespace

// Called when a component starts, or when it is enabled again after having started. The listed
// bits record which lists hold it, so a second call adds no duplicate.
void Scene::join_hooks(Component& c) {
  if (tearing_down_) return;
  for (int i = 0; i < kHookLists; ++i) {
    const unsigned hook = kListHooks[i];
    if (!(c.hooks() & hook) || (c.listed & hook)) continue;
    auto& list = hook_lists_[i];
    // Components mostly start in the order they were made: the end is the usual place.
    auto at = list.empty() || list.back()->scene_order < c.scene_order
                  ? list.end()
                  : std::lower_bound(list.begin(), list.end(), c.scene_order, before);
    // Inserting keeps the list sorted: a component of order 5 joining 3, 7, 9 goes before the 7.
    list.insert(at, &c);
    c.listed |= hook;
    ++hook_list_changes_;
  }
}

void Scene::leave_hooks(Component& c) {
  if (!c.listed) return;
  for (int i = 0; i < kHookLists; ++i) {
    const unsigned hook = kListHooks[i];
    if (!(c.listed & hook)) continue;
    auto& list = hook_lists_[i];
    // A binary search by scene_order finds the entry, which works only while the list stays sorted
    // and orders are unique.
    auto at = std::lower_bound(list.begin(), list.end(), c.scene_order, before);
    if (at != list.end() && *at == &c) list.erase(at);
    ++hook_list_changes_;
  }
  c.listed = 0;
}

// Walks a list that the called hooks may change. Say it holds orders 2, 5, 8 and the hook of 5
// takes 2 off: the list becomes 5, 8, and a plain step to index 2 would miss 8. Searching for the
// first order above 5 gives index 1, so 8 is called next.
template <class Fn>
void Scene::each_listed(int index, Fn&& fn) {
  auto& list = hook_lists_[index];
  std::size_t i = 0;
  while (i < list.size()) {
    Component* c = list[i];
    // Read before the call, so finding the place again does not depend on the component still
    // being listed.
    const std::uint64_t order = c->scene_order;
    const std::uint64_t changes = hook_list_changes_;
    fn(*c);
    if (changes == hook_list_changes_) {
      ++i;
    } else {
      // The hook changed a list: go on after the one just called, wherever it is now.
      i = static_cast<std::size_t>(
          std::upper_bound(list.begin(), list.end(), order,
                           [](std::uint64_t o, const Component* x) { return o < x->scene_order; }) -
          list.begin());
    }
  }
}

void Scene::add_root(GameObject& o) { roots_.push_back(&o); }
void Scene::remove_root(GameObject& o) { roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end()); }

// ---- activation ------------------------------------------------------------------------------

void Scene::enable_path(Component& c) {
  if (!c.alive()) return;
  // awake runs once in a component's life, even if the component itself is disabled. It may
  // destroy the component or hide its object, hence the second check before on_enable.
  if (!c.awoken()) {
    c.mark_awoken();
    c.awake();
    if (!c.alive() || !c.game_object().active_in_hierarchy()) return;
  }
  if (c.enabled() && !c.enable_called()) {
    // Set before the hook runs, so that disabling from inside on_enable finds the flag and calls
    // on_disable.
    c.set_enable_called(true);
    if (c.started()) join_hooks(c);
    c.on_enable();
    // A component not yet started joins no hook list here; run_starts does that. Enabling it twice
    // before then queues it twice, and the started() check there skips the second entry.
    if (!c.started()) start_queue_.emplace_back(&c);
  }
}

void Scene::disable_path(Component& c) {
  // Pairs each on_disable with an earlier on_enable: a component that was never enabled, or is
  // already disabled, gets no call.
  if (!c.enable_called()) return;
  c.set_enable_called(false);
  leave_hooks(c);
  c.on_disable();
}

void Scene::activate() {
  if (live_) return;
  // Set before the walk, so components added by an awake hook are enabled at once by
  // component_added. If the walk meets them again, enable_path finds its flags set and does
  // nothing.
  live_ = true;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.alive() || !o.active_in_hierarchy()) return;
    // Goes by index and reads the size anew each time, because awake may add components to this
    // object.
    for (std::size_t i = 0; i < o.components().size(); ++i) enable_path(*o.components()[i]);
    std::vector<GameObject*> children = o.children();
    for (GameObject* c : children) walk(*c);
  };
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots) walk(*r);
}

void Scene::activation_changed(GameObject& o) {
  const bool want = o.active_self() && (o.parent() == nullptr || o.parent()->active_in_hierarchy());
  // Ends the descent when the effective state is unchanged. Setting an object active under a
  // hidden parent gives want false against a false flag, so nothing below it needs a visit.
  if (want == o.active_in_hierarchy()) return;
  o.set_active_in_hierarchy_flag(want);
  if (live_) {
    for (std::size_t i = 0; i < o.components().size(); ++i) {
      Component& c = *o.components()[i];
      if (want) {
        enable_path(c);
      } else {
        disable_path(c);
        // Hiding an object stops its components' sequences. Disabling a single component goes
        // through disable_path alone, which does not stop them.
        scheduler_.stop_sequences(c, 0);
      }
    }
  }
  std::vector<GameObject*> children = o.children();
  for (GameObject* c : children) activation_changed(*c);
}

void Scene::component_enabled_changed(Component& c) {
  if (!live_ || !c.game_object().active_in_hierarchy()) return;
  if (c.enabled()) enable_path(c);
  else disable_path(c);
}

// ---- destroying ------------------------------------------------------------------------------

void Scene::destroy(GameObject& o, double delay) {
  if (!o.alive()) return;
  if (delay > 0.0) {
    scheduler_.destroy_later(o, delay);
    return;
  }
  // The pending mark keeps an object from being queued twice.
  if (o.destroy_pending()) return;
  o.mark_destroy_pending();
  destroy_queue_.push_back(&o);
}

void Scene::destroy(Component& c, double delay) {
  if (!c.alive()) return;
  if (delay > 0.0) {
    scheduler_.destroy_later(c, delay);
    return;
  }
  // Components are queued as Refs without a pending mark: a second entry for the same one reads as
  // empty by the time flush reaches it.
  component_destroy_queue_.emplace_back(&c);
}

void Scene::destroy_now(GameObject& o) {
  if (!o.alive()) return;
  // The object is unlinked before its hooks run, so on_destroy no longer finds it among its
  // parent's children or the roots.
  if (GameObject* p = o.parent()) {
    auto& siblings = p->children_mut();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &o), siblings.end());
    o.set_parent_raw(nullptr);
  } else {
    remove_root(o);
  }
  destroy_subtree(o);
}

void Scene::destroy_now(Component& c) {
  if (!c.alive()) return;
  destroy_component_now(c);
  // Searched only after the hooks have run, since they may have changed the list.
  auto& list = c.game_object().components_mut();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      // Ownership moves to the graveyard rather than ending here, because the component may be the
      // one whose hook is running.
      component_graveyard_.push_back(std::move(*it));
      list.erase(it);
      break;
    }
}

void Scene::destroy_component_now(Component& c) {
  if (!c.alive()) return;
  disable_path(c);
  scheduler_.stop_sequences(c, 0);
  // on_destroy is owed only to a component that was awoken; one under an object that was never
  // active goes without it.
  if (c.awoken()) c.on_destroy();
  scheduler_.cancel_invokes(c, nullptr);
  // Needed again after on_destroy, which could have enabled the component and put it back on a
  // list.
  leave_hooks(c);
  // Comes last, so that Refs to the component still resolve inside on_disable and on_destroy.
  c.release_identity();
}

void Scene::destroy_subtree(GameObject& o) {
  if (!o.alive()) return;
  // Children first, so a parent's on_destroy still sees itself whole but its children gone.
  std::vector<GameObject*> children = o.children();
  for (GameObject* c : children) destroy_subtree(*c);
  for (auto& c : o.components()) destroy_component_now(*c);
  o.release_identity();
  --live_objects_;
  // Moving the pointer out leaves a null entry in objects_, which the finders skip and flush
  // removes. Erasing it here would shift the entries under any loop now walking the list.
  for (auto& owned : objects_)
    if (owned.get() == &o) {
      graveyard_.push_back(std::move(owned));
      break;
    }
}

void Scene::flush() {
  // Repeats until both queues are empty, because an on_destroy hook may queue further destroys.
  while (!destroy_queue_.empty() || !component_destroy_queue_.empty()) {
    std::vector<GameObject*> objects;
    objects.swap(destroy_queue_);
    // An object destroyed directly after it was queued is still in the graveyard, so the pointer
    // is valid and destroy_now returns at its alive() check.
    for (GameObject* o : objects) destroy_now(*o);
    std::vector<Ref<Component>> comps;
    comps.swap(component_destroy_queue_);
    for (auto& c : comps)
      if (c) destroy_now(*c);
  }
  if (!graveyard_.empty()) {
    objects_.erase(std::remove(objects_.begin(), objects_.end(), nullptr), objects_.end());
    graveyard_.clear();
  }
  component_graveyard_.clear();
  scheduler_.sweep();
}

// ---- finding ---------------------------------------------------------------------------------

GameObject* Scene::find(std::string_view name, bool include_inactive) const {
  for (auto& o : objects_)
    if (o && o->alive() && (include_inactive || o->active_in_hierarchy()) && o->name() == name) return o.get();
  return nullptr;
}

GameObject* Scene::find_with_tag(std::string_view tag, bool include_inactive) const {
  for (auto& o : objects_)
    if (o && o->alive() && (include_inactive || o->active_in_hierarchy()) && o->tag() == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> Scene::find_all_with_tag(std::string_view tag, bool include_inactive) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && o->alive() && (include_inactive || o->active_in_hierarchy()) && o->tag() == tag) out.push_back(o.get());
  return out;
}

void Scene::add_system(std::type_index type, std::unique_ptr<SceneSystem> system) {
  systems_.emplace_back(type, std::move(system));
  // A stable sort keeps systems of equal order in the sequence they were made.
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](auto& a, auto& b) { return a.second->order() < b.second->order(); });
}

// ---- the frame phases ------------------------------------------------------------------------

void Scene::run_starts() {
  // Starting may make and enable more components; they start in the same pass.
  for (int guard = 0; guard < 64 && !start_queue_.empty(); ++guard) {
    std::vector<Ref<Component>> queue;
    // Starts queued during this pass land in the emptied start_queue_ and are taken by the next
    // round. After 64 rounds whatever is left waits for the next call, so components that keep
    // making others cannot hang the frame.
    queue.swap(start_queue_);
    for (auto& ref : queue) {
      Component* c = ref.get();
      // One that is hidden or disabled by now is dropped; enable_path queues it again when it is
      // next enabled.
      if (!c || c->started() || !c->is_active_and_enabled()) continue;
      c->mark_started();
      // Joined before start(), so a start() that disables its own component takes it off the lists
      // again.
      if (c->enable_called()) join_hooks(*c);
      c->start();
    }
  }
}

void Scene::run_fixed_step(double dt) {
  each_listed(kFixedUpdateList, [](Component& c) { c.fixed_update(); });
  // Goes by index because a system's step may make another system, which can reallocate systems_
  // and would break an iterator.
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->fixed_step(dt);
  // Flushing after each step means what one step destroyed is gone before the next begins, even
  // within the same frame.
  flush();
}

void Scene::run_update() {
  each_listed(kUpdateList, [](Component& c) { c.update(); });
}

void Scene::run_late_update() {
  each_listed(kLateUpdateList, [](Component& c) { c.late_update(); });
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i].second->frame_end();
}

void Scene::run_scheduled() { scheduler_.run(); }

}  // namespace engine
