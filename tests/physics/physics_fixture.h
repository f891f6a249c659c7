#pragma once
// A scene stepped by hand with the physics world in it, plus builders for the usual props and a
// component that writes down every contact hook it receives.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "tests/core/core_fixture.h"

namespace physics_test {

/// Writes "hook:other-object-name" for every contact hook.
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(std::vector<std::string>* out) : out_(out) {}
  void on_trigger_enter(engine::Collider& c) override { add("trigger_enter", c); }
  void on_trigger_stay(engine::Collider& c) override { add("trigger_stay", c); }
  void on_trigger_exit(engine::Collider& c) override { add("trigger_exit", c); }
  void on_collision_enter(engine::Collision& c) override { add("collision_enter", *c.collider); }
  void on_collision_exit(engine::Collision& c) override { add("collision_exit", *c.collider); }

 private:
  void add(const char* hook, engine::Collider& other) {
    out_->push_back(std::string(hook) + ":" + other.game_object().name());
  }
  std::vector<std::string>* out_;
};

class PhysicsFixture : public ::testing::Test, public core_test::CoreFixture {
 protected:
  PhysicsFixture() : scene(&empty_scene()) { engine::Physics::reset_layers(); }
  ~PhysicsFixture() override { engine::Physics::reset_layers(); }

  engine::PhysicsWorld& world() { return engine::PhysicsWorld::of(*scene); }
  /// Runs `n` fixed steps (one frame each).
  void steps(int n) { frames(n); }

  /// A static floor whose top is at y = `top`, 100 m wide.
  engine::GameObject& floor(float top = 0.0f, const std::string& name = "floor") {
    auto& o = scene->create(name);
    o.transform().set_position({0.0f, top - 0.5f, 0.0f});
    o.set_tag("Ground");
    o.add_component<engine::BoxCollider>().size = {100.0f, 1.0f, 1.0f};
    return o;
  }
  /// A dynamic box of `size` metres and `mass` kilograms at `at`.
  engine::GameObject& box(const glm::vec3& at, const std::string& name = "box", float size = 1.0f, float mass = 1.0f,
                          engine::GameObject* parent = nullptr) {
    auto& o = scene->create(name, parent);
    o.transform().set_position(at);
    o.add_component<engine::BoxCollider>().size = glm::vec3(size);
    o.add_component<engine::Rigidbody>().set_mass(mass);
    return o;
  }
  /// A dynamic disc at `at`.
  engine::GameObject& ball(const glm::vec3& at, const std::string& name = "ball", float radius = 0.5f) {
    auto& o = scene->create(name);
    o.transform().set_position(at);
    o.add_component<engine::CircleCollider>().radius = radius;
    o.add_component<engine::Rigidbody>();
    return o;
  }

  engine::Scene* scene;
};

}  // namespace physics_test
