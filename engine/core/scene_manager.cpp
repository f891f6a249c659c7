#include "engine/core/scene_manager.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace engine {

SceneManager::SceneManager(Runtime& runtime) : runtime_(&runtime) {}

SceneManager::~SceneManager() { unload_all(); }

void SceneManager::unload_all() {
  async_.clear();
  active_.reset();
}

int SceneManager::add(std::string name, SceneBuilder builder) {
  entries_.push_back({std::move(name), std::move(builder)});
  return count() - 1;
}

int SceneManager::index_of(std::string_view name) const {
  for (int i = 0; i < count(); ++i)
    if (entries_[static_cast<std::size_t>(i)].name == name) return i;
  return -1;
}

int SceneManager::active_index() const { return active_ ? active_->build_index() : -1; }

bool SceneManager::load(int index) {
  if (index < 0 || index >= count()) {
    log::error("load scene: no scene at index ", index, " (the build list has ", count(), ")");
    return false;
  }
  if (runtime_->in_frame()) {
    pending_ = index;
  } else {
    activate(build(index));
  }
  return true;
}

bool SceneManager::load(std::string_view name) {
  const int index = index_of(name);
  if (index < 0) {
    log::error("load scene: no scene named \"", name, "\"");
    return false;
  }
  return load(index);
}

std::shared_ptr<AsyncLoad> SceneManager::load_async(int index) {
  auto op = std::make_shared<AsyncLoad>();
  if (index < 0 || index >= count()) {
    log::error("load scene: no scene at index ", index);
    op->done_ = true;
    op->progress_ = 1.0f;
    return op;
  }
  op->index_ = index;
  async_.push_back(op);
  return op;
}

std::shared_ptr<AsyncLoad> SceneManager::load_async(std::string_view name) {
  const int index = index_of(name);
  if (index < 0) log::error("load scene: no scene named \"", name, "\"");
  return load_async(index);
}

void SceneManager::reload() {
  if (active_) load(active_->build_index());
}

std::unique_ptr<Scene> SceneManager::build(int index) {
  auto scene = std::make_unique<Scene>(*runtime_, entries_[static_cast<std::size_t>(index)].name, index);
  entries_[static_cast<std::size_t>(index)].builder(*scene);
  return scene;
}

void SceneManager::activate(std::unique_ptr<Scene> scene) {
  active_.reset();  // the old scene's objects are destroyed before the new one wakes
  active_ = std::move(scene);
  ++loads_;
  log::debug("scene \"", active_->name(), "\" loaded");
  active_->activate();
}

void SceneManager::begin_frame() {
  // Asynchronous loads: built at the start of the frame after the request, so the frame that
  // asked has shown what it shows while loading, and activated at the start of the next.
  for (std::size_t i = 0; i < async_.size();) {
    AsyncLoad& op = *async_[i];
    if (!op.built_) {
      op.built_ = build(op.index_);
      op.progress_ = 0.9f;
      ++i;
    } else {
      activate(std::move(op.built_));
      op.progress_ = 1.0f;
      op.done_ = true;
      async_.erase(async_.begin() + static_cast<long>(i));
      // A newer request for the same slot supersedes older ones: drop the rest this frame.
    }
  }
}

void SceneManager::end_frame() {
  if (pending_) {
    const int index = *pending_;
    pending_.reset();
    activate(build(index));
  }
}

}  // namespace engine
