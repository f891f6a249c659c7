// Contact reporting: after each step the touching pairs of colliders are listed, compared with
// the previous step's list, and the differences delivered as enter and exit (and trigger stay).
#include <algorithm>

#include <box2d/box2d.h>

#include "engine/core/game_object.h"
#include "engine/physics/detail.h"
#include "engine/physics/physics_world.h"

namespace engine {

using namespace physics_detail;

namespace {

enum class Kind { enter, stay, exit };

Ref<GameObject> body_object(const Collider& c) {
  Rigidbody* rb = c.attached_rigidbody();
  return rb ? Ref<GameObject>(&rb->game_object()) : Ref<GameObject>();
}

// The contact as seen from side `a` of the pair (normals point from the other side to this one).
void describe(b2Contact& contact, bool from_a, Collision& out) {
  b2WorldManifold wm;
  contact.GetWorldManifold(&wm);
  const int n = std::min(contact.GetManifold()->pointCount, static_cast<int>(out.contacts.size()));
  const b2Vec2 normal = from_a ? -wm.normal : wm.normal;
  for (int i = 0; i < n; ++i) out.contacts[i] = {to_vec3(wm.points[i]), to_vec3(normal), wm.separations[i]};
  out.contact_count = n;
}

template <class Fn>
void each_listener(GameObject& object, Fn&& fn) {
  if (!object.alive() || !object.active_in_hierarchy()) return;
  // By index: a hook may add components.
  for (std::size_t i = 0; i < object.components().size(); ++i) {
    Component* c = object.components()[i].get();
    if (c->alive() && c->enabled() && object.active_in_hierarchy()) fn(*c);
  }
}

}  // namespace

struct PhysicsWorld::Event {
  Kind kind;
  Pair pair;
  Collision seen_from_a, seen_from_b;  // contact details of a collision enter
};

void PhysicsWorld::report_contacts() {
  // Pairs touching now, in a fixed order (collider ids), one entry per pair of colliders.
  struct Now {
    Pair pair;
    b2Contact* contact;
    bool a_first;  // the contact's fixture A belongs to pair.a
  };
  static std::vector<Now> now;  // kept between steps for its capacity; reporting never nests
  now.clear();
  for (b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) {
    if (!c->IsTouching() || !c->IsEnabled()) continue;
    Collider* a = collider_of(c->GetFixtureA());
    Collider* b = collider_of(c->GetFixtureB());
    if (!a || !b || a == b) continue;
    Now n;
    n.pair.key = pair_key(a->id_, b->id_);
    n.pair.a = a;
    n.pair.b = b;
    n.pair.trigger = a->is_trigger() || b->is_trigger();
    n.contact = c;
    n.a_first = true;
    now.push_back(std::move(n));
  }
  if (now.empty() && previous_.empty()) return;
  // In key order, equal keys kept in list order. A step has a handful of touching pairs: sorted by
  // insertion, without the buffer std::stable_sort would take each step.
  const auto by_key = [](const Now& x, const Now& y) { return x.pair.key < y.pair.key; };
  if (now.size() > 32) {
    std::stable_sort(now.begin(), now.end(), by_key);
  } else {
    for (std::size_t k = 1; k < now.size(); ++k) {
      const Now moving = now[k];
      std::size_t at = k;
      for (; at > 0 && by_key(moving, now[at - 1]); --at) now[at] = now[at - 1];
      now[at] = moving;
    }
  }
  now.erase(std::unique(now.begin(), now.end(), [](const Now& x, const Now& y) { return x.pair.key == y.pair.key; }),
            now.end());
  // Side a of every pair is the collider with the lower id, so both lists agree on sides.
  for (Now& n : now) {
    if (n.pair.a->id_ > n.pair.b->id_) {
      std::swap(n.pair.a, n.pair.b);
      n.a_first = false;
    }
    n.pair.body_a = body_object(*n.pair.a);
    n.pair.body_b = body_object(*n.pair.b);
  }

  // Compare with the previous step; gather everything before any script runs (scripts may
  // destroy bodies and with them the contacts read here).
  std::vector<Event> events;
  touching_.clear();
  std::size_t i = 0, j = 0;
  while (i < now.size() || j < previous_.size()) {
    if (j == previous_.size() || (i < now.size() && now[i].pair.key < previous_[j].key)) {
      Event e{Kind::enter, now[i].pair, {}, {}};
      if (!e.pair.trigger) {
        describe(*now[i].contact, now[i].a_first, e.seen_from_a);
        describe(*now[i].contact, !now[i].a_first, e.seen_from_b);
        // How fast they met, from before the solver pushed them apart.
        for (const auto& [key, v] : approach_)
          if (key == e.pair.key) {
            e.seen_from_a.relative_velocity = v;
            e.seen_from_b.relative_velocity = -v;
            break;
          }
      }
      events.push_back(std::move(e));
      touching_.push_back(now[i].pair);
      ++i;
    } else if (i == now.size() || previous_[j].key < now[i].pair.key) {
      events.push_back({Kind::exit, previous_[j], {}, {}});
      ++j;
    } else {
      if (now[i].pair.trigger) events.push_back({Kind::stay, now[i].pair, {}, {}});
      touching_.push_back(now[i].pair);
      ++i;
      ++j;
    }
  }
  previous_.swap(touching_);
  std::vector<std::uint64_t> unheard;  // enters nobody could hear: not touching as far as scripts know

  // Exits first, so a pair that parts and another that meets read in the order they happened.
  std::vector<Event*> order;
  order.reserve(events.size());
  for (Event& e : events)
    if (e.kind == Kind::exit) order.push_back(&e);
  for (Event& e : events)
    if (e.kind != Kind::exit) order.push_back(&e);
  for (Event* ep : order) {
    Event& e = *ep;
    Collider* a = e.pair.a.get();
    Collider* b = e.pair.b.get();
    if (!a || !b) continue;  // one of them was destroyed: there is no one to tell about
    if (e.kind != Kind::exit && (!a->in_world() || !b->in_world())) {
      // Switched off by an earlier hook of this step: it no longer meets anything.
      if (e.kind == Kind::enter) unheard.push_back(e.pair.key);
      continue;
    }
    auto deliver = [&](Collider& self, Collider& other, const Ref<GameObject>& body_obj, Collision& seen) {
      auto send = [&](GameObject& object) {
        if (e.pair.trigger) {
          each_listener(object, [&](Component& c) {
            if (!other.alive()) return;
            switch (e.kind) {
              case Kind::enter: c.on_trigger_enter(other); break;
              case Kind::stay: c.on_trigger_stay(other); break;
              case Kind::exit: c.on_trigger_exit(other); break;
            }
          });
          return;
        }
        if (e.kind == Kind::stay) return;
        each_listener(object, [&](Component& c) {
          if (!other.alive() || !self.alive()) return;
          seen.collider = &other;
          seen.this_collider = &self;
          seen.rigidbody = other.attached_rigidbody();
          seen.game_object = &other.game_object();
          if (e.kind == Kind::enter) c.on_collision_enter(seen);
          else c.on_collision_exit(seen);
        });
      };
      GameObject& own = self.game_object();
      send(own);
      if (GameObject* bo = body_obj.get(); bo && bo != &own) send(*bo);
    };
    deliver(*a, *b, e.pair.body_a, e.seen_from_a);
    if (e.pair.a && e.pair.b) deliver(*b, *a, e.pair.body_b, e.seen_from_b);
  }
  if (!unheard.empty())
    previous_.erase(std::remove_if(previous_.begin(), previous_.end(),
                                   [&](const Pair& p) {
                                     return std::find(unheard.begin(), unheard.end(), p.key) != unheard.end();
                                   }),
                    previous_.end());
}

}  // namespace engine
