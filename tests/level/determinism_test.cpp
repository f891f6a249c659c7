// A pinned ride: 10 s of the same throttle and lean pulses on the test track and on level 1 (bike
// 0), then one hash of every body's position, angle and velocities, as bits.
//
// The numbers below are what this build of the game gives, written down on purpose. A change of
// the physics step order, of how the bike's joints are set up, of the bike's or the course's data,
// or of the physics library's version shows here as a changed number. When that change is meant,
// put the new number (the failure prints it) in the test and say why in a line of the commit.
// The bits are those of the optimised build the test gate makes: an unoptimised build computes
// some of the rider's set-up trigonometry at run time rather than at compile time, one bit apart,
// so there the ride is not compared.
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/scenes/test_track/test_track.h"
#include "tests/level/level_fixture.h"

using namespace level_test;

namespace {

constexpr std::uint64_t kTestTrackHash = 0x23afae225c22e7f5ull;
constexpr std::uint64_t kLevelOneHash = 0x7cac8cd671ef754aull;

/// Keys held over frame spans of the ride [from, to): full throttle, with lean pulses both ways.
struct Hold {
  const char* key;
  int from, to;
};
constexpr int kRideFrames = 600;  // 10 s at 60 frames a second
constexpr Hold kRide[] = {
    {"up", 0, kRideFrames}, {"left", 60, 72},   {"right", 150, 160}, {"left", 210, 220},
    {"right", 330, 338},    {"left", 450, 460}, {"right", 540, 550},
};

struct PoseHash {
  std::uint64_t value = 1469598103934665603ull;  // FNV-1a over 32-bit words
  int bodies = 0;

  void mix(float v) {
    value ^= std::bit_cast<std::uint32_t>(v);
    value *= 1099511628211ull;
  }
};

PoseHash hash_bodies(const engine::Scene& scene) {
  PoseHash h;
  for (const engine::Rigidbody* rb : scene.find_components<engine::Rigidbody>()) {
    const glm::vec3 p = rb->position(), v = rb->velocity();
    for (float f : {p.x, p.y, rb->rotation(), v.x, v.y, rb->angular_velocity().z}) h.mix(f);
    ++h.bodies;
  }
  return h;
}

std::string hex(std::uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "0x%016llxull", static_cast<unsigned long long>(v));
  return text;
}

/// The build whose bits are pinned.
constexpr bool kPinnedBuild =
    std::string_view(SWITCHBACK_BUILD_TYPE) == "RelWithDebInfo" || std::string_view(SWITCHBACK_BUILD_TYPE) == "Release";

struct RideDeterminism : ::testing::Test, LevelFixture {
  void SetUp() override {
    if (!kPinnedBuild)
      GTEST_SKIP() << "the ride's hash is pinned for the optimised build, not " << SWITCHBACK_BUILD_TYPE;
  }
  /// Rides the fixed input from now and returns the hash of the scene's bodies at the end.
  PoseHash ride() {
    for (int frame = 0; frame < kRideFrames; ++frame) {
      for (const Hold& hold : kRide) {
        if (frame == hold.from) input->key_down(hold.key);
        if (frame == hold.to) input->key_up(hold.key);
      }
      frames(1);
    }
    for (const Hold& hold : kRide) input->key_up(hold.key);
    return hash_bodies(scene());
  }
  void expect_pinned(const PoseHash& got, std::uint64_t pinned) {
    EXPECT_GT(got.bodies, 0);
    EXPECT_EQ(got.value, pinned) << "the ride's bodies (" << got.bodies << ") now hash to " << hex(got.value)
                                 << "; if that change is meant, pin it and say why in the commit";
  }
};

TEST_F(RideDeterminism, TestTrackRideGivesThePinnedHash) {
  runtime.scenes().add("testtrack", [](engine::Scene& s) { game::build_test_track(s, 0); });
  runtime.scenes().load(runtime.scenes().index_of("testtrack"));
  frames(1);
  expect_pinned(ride(), kTestTrackHash);
}

TEST_F(RideDeterminism, LevelOneRideGivesThePinnedHash) {
  enter_riding(1, 0);
  ASSERT_NE(bike(), nullptr);
  expect_pinned(ride(), kLevelOneHash);
}

}  // namespace
