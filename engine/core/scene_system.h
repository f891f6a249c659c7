#pragma once
// A per-scene system that the frame loop drives alongside the components (the physics world is
// one). Created on first use with Scene::system<T>() and destroyed after the scene's objects.
namespace engine {

class Scene;

class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// Lower runs first among systems.
  virtual int order() const { return 0; }
  /// Runs in every fixed step after every component's fixed_update.
  virtual void fixed_step(double /*dt*/) {}
  /// Runs once per frame after late_update, before destroyed objects are flushed.
  virtual void frame_end() {}
};

}  // namespace engine
