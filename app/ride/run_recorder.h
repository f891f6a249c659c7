#pragma once
// Keeps the actions of every run a player finishes in a window: from "GO!" to the finish line,
// on each fixed step, what the player drove with from any device (keys, the on-screen buttons, a
// pad, the tilt) as the keys that do the same, written as a replay into the data folder
// (replays/NN-<date>-<time>.json) when the finish line is crossed. A run resumed at a signal
// checkpoint is not a whole run and is not kept.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/ride/replay.h"

namespace engine {
class Input;
class Runtime;
class Scene;
}  // namespace engine

namespace app {

class RunRecorder {
 public:
  explicit RunRecorder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  /// Call after every frame.
  void after_frame(engine::Runtime& runtime);
  /// The last replay written ("" before the first).
  const std::string& last_saved() const { return last_saved_; }

 private:
  // The keys that do what the player did this frame; `stepped` when the frame ran physics steps
  // (a press made in a frame without any waits for the next that has).
  unsigned actions(engine::Scene& scene, const engine::Input* input, bool stepped);

  std::filesystem::path folder_;
  bool jump_was_ = false, jump_due_ = false, nitro_was_ = false, nitro_due_ = false;
  const void* scene_ = nullptr;  // the level scene being recorded (identity only)
  bool recording_ = false;
  std::uint64_t steps_seen_ = 0;
  Replay run_;
  std::string last_saved_;
};

}  // namespace app
