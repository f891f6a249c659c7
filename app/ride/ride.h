#pragma once
// Rides a level headless with the player's keys alone: `--bot` lets the course rider choose
// them from what it sees of the bike and the course ahead, `--replay FILE` plays back the keys of
// a recorded run, and `--record FILE` keeps the keys of this run as a replay.
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/ride/replay.h"

namespace engine {
class ManualClock;
class Runtime;
class Scene;
}  // namespace engine

namespace app {

struct Options;

/// How a ride ended: "finish", "crash", "continue" (water), "failed" (a mine), "timeout", or
/// "replay over" when the recorded keys ran out first.
struct RideResult {
  bool finish = false;
  double time = 0.0;  ///< the race clock, seconds
  int back_flips = 0, front_flips = 0, stars = 0;
  std::string end;
  long long frames = 0;
  nlohmann::json to_json() const;
};

/// Chooses the keys (a kReplayKeys bit mask) to hold on the coming frame.
using KeyChooser = std::function<unsigned(engine::Scene& scene, double t)>;

/// Rides the level already loaded in `runtime` at `fps` until the finish, a crash or fail, or
/// `longest_s` of game time. Until "GO!" nothing is held; from then on each frame's keys come
/// from `choose` and go into `record` when given. `after_frame` runs after every frame.
RideResult ride_level(engine::Runtime& runtime, engine::ManualClock& clock, int fps, const KeyChooser& choose,
                      double longest_s, Replay* record = nullptr, const std::function<void()>& after_frame = {});

/// The course rider: full throttle, and leans that keep the wheels to the slope below and
/// ahead, deciding on every frame with no delay and no error.
KeyChooser course_bot();
/// Plays back `replay`'s keys frame by frame; nothing is held once they run out.
KeyChooser replay_keys(const Replay& replay);

/// `switchback --headless (--level N | --scene COURSE) [--bike B] (--bot | --replay FILE)
/// [--record FILE] [--report FILE]`: prints the ride's JSON. Exit code 0 at the finish, 1 otherwise, 2 when
/// the command line or a file is wrong.
int run_ride(const Options& options);

}  // namespace app
