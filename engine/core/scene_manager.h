#pragma once
// The build list of scenes (by index and by name) and the loaded scene. A load requested during a
// frame happens at the end of that frame; an asynchronous load builds the next scene over the
// following frames, with progress the caller polls once per frame.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Runtime;
class Scene;

using SceneBuilder = std::function<void(Scene&)>;

/// Progress of an asynchronous load: 0 when asked, 0.9 once the scene is built (the next frame),
/// 1 when active (the frame after).
class AsyncLoad {
 public:
  float progress() const { return progress_; }
  bool done() const { return done_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  int index_ = -1;
  std::unique_ptr<Scene> built_;
};

class SceneManager {
 public:
  explicit SceneManager(Runtime& runtime);
  ~SceneManager();

  /// Appends a scene to the build list; its index is its position.
  int add(std::string name, SceneBuilder builder);
  int count() const { return static_cast<int>(entries_.size()); }
  /// Index of a scene by name, or -1.
  int index_of(std::string_view name) const;
  const std::string& name_of(int index) const { return entries_.at(index).name; }

  /// Loads a scene: at once outside a frame, else at the end of the current frame. False (and a
  /// log line) for an unknown index or name.
  bool load(int index);
  bool load(std::string_view name);
  std::shared_ptr<AsyncLoad> load_async(int index);
  std::shared_ptr<AsyncLoad> load_async(std::string_view name);
  void reload();

  Scene* active() const { return active_.get(); }
  int active_index() const;
  /// Number of scene activations so far (tests use it to see a load happen).
  int loads() const { return loads_; }

  // Driven by the Runtime.
  void begin_frame();
  void end_frame();
  /// Destroys the loaded scene and any half-built one (at shutdown).
  void unload_all();

 private:
  struct Entry {
    std::string name;
    SceneBuilder builder;
  };
  std::unique_ptr<Scene> build(int index);
  void activate(std::unique_ptr<Scene> scene);

  Runtime* runtime_;
  std::vector<Entry> entries_;
  std::unique_ptr<Scene> active_;
  std::optional<int> pending_;
  std::vector<std::shared_ptr<AsyncLoad>> async_;
  int loads_ = 0;
};

}  // namespace engine
