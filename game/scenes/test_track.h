#pragma once
// The test track: flat ground, a ramp, a 3 m kicker and a step, all tagged "Ground", with a bike
// and a camera following it. Rides in tests, benchmarks and `--scene testtrack`.
#include "engine/core/scene.h"

namespace game {

/// Where the track's features start along x (metres), for scripted rides.
struct TestTrackLayout {
  float start_x = 0.0f;      ///< the bike's spawn
  float ramp_x = 60.0f;      ///< foot of the 10° ramp, 2 m up
  float kicker_x = 110.0f;   ///< foot of the kicker, 3 m high lip
  float step_x = 180.0f;     ///< a 0.3 m step up
  float end_x = 500.0f;      ///< the flat runs on to here
};

inline constexpr TestTrackLayout kTestTrack{};

/// Builds the test track with bike `bike` (0..4) at the start.
void build_test_track(engine::Scene& scene, int bike);

}  // namespace game
