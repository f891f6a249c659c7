#pragma once
// A replay: the keys a rider held on every frame of one run of a level, at a fixed frame rate.
// Stored as runs of frames with the same keys held, so the countdown and long straights take
// one entry each:
//   {"level": 7, "bike": 0, "fps": 60, "keys": ["up", "down", "left", "right", "space", "n"],
//    "frames": [[290, []], [45, ["up"]], [12, ["up", "right"]], ...]}
// A run of a course scene that is not a level (the gallery) also names the scene: "scene": "gallery".
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

/// The driving keys a replay holds, in bit order: throttle, brake, lean back, lean forward,
/// jump and nitro.
inline constexpr const char* kReplayKeys[] = {"up", "down", "left", "right", "space", "n"};
inline constexpr int kReplayKeyCount = 6;

struct Replay {
  int level = 1;
  int bike = 0;
  int fps = 60;
  std::vector<unsigned> frames;  ///< per frame, bit i set while kReplayKeys[i] is held
  std::string scene = {};        ///< the course scene ridden, "" for level `level`
};

nlohmann::json replay_to_json(const Replay& replay);
/// Parses a replay; on a fault returns nothing and sets `error` to the field and the fault.
std::optional<Replay> replay_from_json(const nlohmann::json& doc, std::string& error);
/// Reads a replay file; faults name the file.
std::optional<Replay> load_replay(const std::string& path, std::string& error);
/// Writes `replay` to `path`; false with `error` set when it cannot.
bool save_replay(const Replay& replay, const std::string& path, std::string& error);

}  // namespace app
