#pragma once
// The test track: flat ground, a ramp, a 3 m kicker onto a table, a step, a run of bumps, all
// tagged "Ground", with a checkpoint volume, a camera following the bike and a key light. Rides
// in tests, benchmarks and `--scene testtrack`.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/scene.h"

namespace game {

/// Where the track's features start along x (metres), for scripted rides.
struct TestTrackLayout {
  float start_x = 0.0f;        ///< the bike's spawn
  float checkpoint_x = 40.0f;  ///< the checkpoint volume
  float ramp_x = 90.0f;        ///< foot of the 10° ramp, 2 m up
  float kicker_x = 150.0f;     ///< foot of the kicker, 3 m high lip onto a table
  float step_x = 240.0f;       ///< a 0.3 m step up
  float bumps_x = 260.0f;      ///< five rounded bumps
  float end_x = 560.0f;        ///< the flat runs on to here
};

inline constexpr TestTrackLayout kTestTrack{};

/// The riding line of the test track, left to right.
std::vector<glm::vec2> test_track_ground(const TestTrackLayout& layout = kTestTrack);
/// Builds the test track with bike `bike` (0..4) at the start.
void build_test_track(engine::Scene& scene, int bike);

}  // namespace game
