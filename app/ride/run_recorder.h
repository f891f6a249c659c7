#pragma once
// Keeps the keys of every run a player finishes in a window: from "GO!" to the finish line, the
// driving keys held on each fixed step, written as a replay into the data folder
// (replays/NN-<date>-<time>.json) when the finish line is crossed. A run resumed at a signal
// checkpoint is not a whole run and is not kept.
#include <cstdint>
#include <filesystem>
#include <string>

#include "app/ride/replay.h"

namespace engine {
class Runtime;
}

namespace app {

class RunRecorder {
 public:
  explicit RunRecorder(std::filesystem::path folder) : folder_(std::move(folder)) {}
  /// Call after every frame.
  void after_frame(engine::Runtime& runtime);
  /// The last replay written ("" before the first).
  const std::string& last_saved() const { return last_saved_; }

 private:
  std::filesystem::path folder_;
  const void* scene_ = nullptr;  // the level scene being recorded (identity only)
  bool recording_ = false;
  std::uint64_t steps_seen_ = 0;
  Replay run_;
  std::string last_saved_;
};

}  // namespace app
