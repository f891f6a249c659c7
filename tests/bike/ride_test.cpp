// Scripted rides on the test track: they prove that the masses, inertias and joint drives of the
// bikes fit the controller's fixed constants (speed, lean, flips, landings, crash, brake, jump).
#include <cmath>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/physics/collider.h"
#include "engine/physics/colliders.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera/camera.h"
#include "game/bike/bike_def.h"
#include "game/bike/bike_prefab.h"
#include "game/bike/bike_report.h"
#include "tests/bike/bike_fixture.h"
#include "tools/feel/feel_course.h"

using game::Checkpoint;
using game::Motorcycle_Controller;
using game::SmoothFollow;

namespace {

namespace names = game::bike_names;
using bike_test::BikeFixture;

struct RideTest : ::testing::Test, BikeFixture {
  /// Bike 0 before the feel course's 17° kicker of 2 m.
  void at_the_kicker() {
    load([](engine::Scene& s) { feel::build_course(s, feel::Course::kicker, game::load_bike(0)); }, "kicker");
    frames(1);
  }
  /// From the start of the kicker course: full throttle, the back lean pressed at the kicker's foot
  /// and held through the air for a back flip, then a 0.2 s forward tap to catch it; returns with
  /// the bike past the landing.
  void flip_off_the_kicker() {
    input->key_down("up");
    int phase = 0, caught_at = 0;
    for (int i = 0; i < 900 && frame_position().x < feel::kLayout.kicker_lip_x() + 45.0f; ++i) {
      frames(1);
      if (phase == 0 && frame_position().x > feel::kLayout.kicker_foot_x) {
        input->key_down("left");
        phase = 1;
      } else if (phase == 1 && Motorcycle_Controller::bFlip > 0) {
        input->key_up("left");
        input->key_down("right");
        phase = 2;
        caught_at = i;
      } else if (phase == 2 && i > caught_at + 12) {
        input->key_up("right");
        phase = 3;
      }
    }
    input->key_up("left");
    input->key_up("right");
  }
  /// Lifts the whole bike `height` metres (its bodies follow the moved root).
  void lift(float height) {
    engine::Transform& root = bike().game_object().transform();
    root.set_position(root.position() + glm::vec3(0.0f, height, 0.0f));
  }
};

TEST_F(RideTest, ThrottleReachesTopSpeedInTwoToFourSeconds) {
  for (int index = 0; index < game::kBikeCount; ++index) {
    SCOPED_TRACE("bike " + std::to_string(index));
    load([index](engine::Scene& s) { feel::build_course(s, feel::Course::flat, game::load_bike(index)); },
         "flat" + std::to_string(index));
    frames(1);
    seconds(0.5);
    input->key_down("up");
    std::vector<float> vx;
    for (int i = 0; i < 6 * 60; ++i) {
      frames(1);
      vx.push_back(frame().velocity().x);
    }
    input->key_up("up");
    const float top = vx.back();
    EXPECT_GT(top, 15.0f);
    EXPECT_NEAR(vx[vx.size() - 30], top, 0.3f);  // settled
    std::size_t reach = 0;
    while (vx[reach] < 0.9f * top) ++reach;
    EXPECT_GT(reach / 60.0, 1.5);
    EXPECT_LT(reach / 60.0, 4.0);
    EXPECT_NEAR(pitch_deg(), 0.0f, 5.0f);
    // The engine pitch rides high under throttle and falls back to idle without it.
    EXPECT_GT(bike().pitch, 1.5f);
    seconds(1.0);
    EXPECT_FLOAT_EQ(bike().pitch, 0.5f);
  }
}

TEST_F(RideTest, LeaningBackAtFullThrottleLiftsTheFrontWheel) {
  ride(0);
  input->key_down("up");
  seconds(3.0);
  const float wheels_level = bike().frontWheel->position().y - bike().rearWheel->position().y;
  input->key_down("left");
  seconds(0.5);
  EXPECT_GT(pitch_deg(), 8.0f);
  EXPECT_GT(bike().frontWheel->position().y - bike().rearWheel->position().y, wheels_level + 0.15f);
  // Letting go of lean and throttle brings the front wheel down again.
  input->key_up("left");
  input->key_up("up");
  seconds(1.5);
  EXPECT_NEAR(pitch_deg(), 0.0f, 4.0f);
  EXPECT_TRUE(bike().onGround);
}

// A player who sees the bike a little late (0.12 s) and judges where it is heading holds a
// wheelie at full throttle by pressing and releasing the back lean alone, on a long flat.
TEST_F(RideTest, FeatheringTheBackLeanHoldsAWheelieAtFullThrottle) {
  struct Case {
    float target_deg;  // the player lets go once the bike looks set to pass this
    float look_s;      // how far ahead the player judges the pitch
  };
  constexpr std::size_t kLate = 7;  // frames
  for (const Case& c : {Case{15.0f, 0.3f}, Case{20.0f, 0.5f}, Case{25.0f, 0.5f}}) {
    SCOPED_TRACE("wheelie at " + std::to_string(c.target_deg));
    load(
        [](engine::Scene& s) {
          engine::GameObject& flat = s.create("ground");
          flat.set_tag(names::kGroundTag);
          auto& line = flat.add_component<engine::EdgeCollider>();
          line.points = {{-50.0f, 0.0f}, {400.0f, 0.0f}};
          line.set_friction(1.0f);
          const game::BikeDef def = game::load_bike(0);
          game::build_bike(s, def, nullptr, {0.0f, game::ride_height(def) + 0.02f, 0.0f});
        },
        "flat");
    seconds(0.5);
    input->key_down("up");
    seconds(2.5);
    std::deque<glm::vec2> seen;  // pitch and its rate, degrees
    float held = 0.0f, highest = 0.0f;
    for (int i = 0; i < 6 * 60; ++i) {
      seen.push_back({pitch_deg(), glm::degrees(frame().angular_velocity().z)});
      if (seen.size() > kLate + 1) seen.pop_front();
      const glm::vec2 late = seen.size() > kLate ? seen.front() : glm::vec2(0.0f);
      if (late.x + late.y * c.look_s < c.target_deg) input->key_down("left");
      else input->key_up("left");
      frames(1);
      highest = std::max(highest, pitch_deg());
      const bool front_up = bike().frontWheel->position().y - bike().rearWheel->position().y > 0.05f;
      if (front_up && pitch_deg() > 4.0f) held += 1.0f / 60.0f;
      else if (held > 0.0f) break;
      if (highest > 90.0f) break;
    }
    input->key_up("left");
    input->key_up("up");
    EXPECT_GT(held, 5.0f);
    EXPECT_LT(highest, 60.0f) << "looped over";
    EXPECT_TRUE(bike().hips && bike().hips->in_world());
  }
}

TEST_F(RideTest, LeansTurnTheBikeInTheAir) {
  struct Case {
    const char* key;
    float sign;  // +1: nose up
  };
  for (const Case& c : {Case{"left", 1.0f}, Case{"right", -1.0f}}) {
    SCOPED_TRACE(c.key);
    ride(0);
    lift(6.0f);
    frames(2);
    EXPECT_TRUE(bike().inAir);
    input->key_down(c.key);
    seconds(0.25);
    EXPECT_GT(c.sign * frame().angular_velocity().z, 0.5f);
    EXPECT_GT(c.sign * pitch_deg(), 3.0f);
    input->key_up(c.key);
  }
}

TEST_F(RideTest, KickerBackFlipScoresAndLandsRidingOn) {
  at_the_kicker();
  flip_off_the_kicker();
  EXPECT_EQ(Motorcycle_Controller::bFlip, 1);
  EXPECT_EQ(Motorcycle_Controller::fFlip, 0);
  EXPECT_EQ(Motorcycle_Controller::score, 100);
  EXPECT_EQ(bike().scoreText->text, "SCORE : 100");
  EXPECT_FLOAT_EQ(bike().nosFillImage->fill_amount(), 0.5f);
  // Upright, on the ground, still flat out, and the rider still on.
  seconds(1.5);
  EXPECT_NEAR(pitch_deg(), 0.0f, 10.0f);
  EXPECT_TRUE(bike().onGround);
  EXPECT_GT(frame().velocity().x, 12.0f);
  EXPECT_TRUE(bike().hips && bike().hips->in_world());
}

// Records what enters the rider-body trigger.
struct TriggerProbe : engine::Component {
  std::vector<std::string> tags;
  void on_trigger_enter(engine::Collider& other) override { tags.push_back(other.game_object().tag()); }
  bool touched(const char* tag) const {
    for (const auto& t : tags)
      if (t == tag) return true;
    return false;
  }
};

TEST_F(RideTest, OnlyALandingOnTheHeadReachesTheRiderTrigger) {
  at_the_kicker();
  auto& probe = bike().game_object().find(names::kRider)->find(names::kTorso)->add_component<TriggerProbe>();
  flip_off_the_kicker();
  EXPECT_FALSE(probe.touched(names::kGroundTag)) << "a clean landing must not count as a crash";

  // Upside down over the flat, the bike comes down on its rider's head.
  load([](engine::Scene& s) { feel::build_course(s, feel::Course::flat, game::load_bike(0)); }, "flat0");
  frames(1);
  auto& looped = bike().game_object().find(names::kRider)->find(names::kTorso)->add_component<TriggerProbe>();
  seconds(0.3);
  engine::Transform& root = bike().game_object().transform();
  root.set_position(root.position() + glm::vec3(0.0f, 4.5f, 0.0f));
  root.set_rotation(glm::angleAxis(glm::pi<float>(), glm::vec3(0.0f, 0.0f, 1.0f)) * root.rotation());
  seconds(1.5);
  EXPECT_TRUE(looped.touched(names::kGroundTag));
  EXPECT_GT(std::fabs(pitch_deg()), 90.0f);
}

TEST_F(RideTest, CrashLetsTheRiderGoAsARagdoll) {
  ride(0);
  input->key_down("up");
  seconds(1.0);
  Motorcycle_Controller& b = bike();
  engine::GameObject* left_arm = &b.leftHand->game_object();
  engine::GameObject& head = *b.game_object().find(names::kRider)->find(names::kHead);
  const glm::vec3 seated = head.transform().position() - frame_position();
  std::vector<engine::Ref<engine::Joint>> rider_joints = {b.leftHand.get(), b.rightHand.get(), b.leftFoot.get(),
                                                          b.rightFoot.get(), b.hips.get()};
  const std::size_t joints_before = engine::PhysicsWorld::find(scene())->joint_count();
  Motorcycle_Controller::crash = true;
  frames(1);
  EXPECT_TRUE(Motorcycle_Controller::crashed);
  EXPECT_FALSE(Motorcycle_Controller::isControllable);
  for (auto& j : rider_joints) EXPECT_FALSE(j);
  EXPECT_TRUE(engine::Physics::layers_collide(engine::Physics::layer(names::kMotorcycleLayer),
                                              engine::Physics::layer(names::kRagdollLayer)));
  auto* follow = scene().find_component<SmoothFollow>();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->target.get(), left_arm);
  // Nothing holds the rider any more: a frame moved away leaves it behind.
  EXPECT_EQ(engine::PhysicsWorld::find(scene())->joint_count(), joints_before - 5);
  frame().game_object().transform().translate({0.0f, 4.0f, 0.0f});
  frames(2);
  EXPECT_GT(glm::length(head.transform().position() - frame_position() - seated), 2.0f);
}

TEST_F(RideTest, AfterACrashTheCameraRidesWithTheTumblingRider) {
  ride(0);
  input->key_down("up");
  seconds(1.5);
  const engine::Transform& hand = bike().leftHand->game_object().transform();
  Motorcycle_Controller::crash = true;
  frames(1);
  ASSERT_TRUE(Motorcycle_Controller::crashed);
  const engine::Camera* camera = engine::Camera::main(scene());
  ASSERT_NE(camera, nullptr);
  const engine::Transform& view = camera->game_object().transform();
  const glm::vec3 hand_at_crash = hand.position();
  const glm::vec3 camera_at_crash = view.position();
  // The wreck goes one way, the rider another: the camera stays with the rider.
  Motorcycle_Controller& b = bike();
  for (engine::Rigidbody* part :
       {b.body.get(), b.frontFork.get(), b.rearFork.get(), b.frontWheel.get(), b.rearWheel.get()})
    part->game_object().transform().translate({-12.0f, 6.0f, 0.0f});
  // The rider is thrown on at riding speed; the camera keeps it where it kept the bike.
  for (int i = 0; i < 8; ++i) {
    seconds(0.25);
    const glm::vec3 seen = camera->world_to_viewport_point(hand.position());
    SCOPED_TRACE("after " + std::to_string(0.25 * (i + 1)) + " s");
    EXPECT_GT(seen.z, 0.0f) << "the rider is behind the camera";
    // Where the lens puts what the camera follows: left of the middle, the road ahead to its right.
    EXPECT_NEAR(seen.x, 0.5f + 0.5f * camera->lens_shift.x, 0.2f);
    EXPECT_GT(seen.y, 0.1f);
    EXPECT_LT(seen.y, 0.9f);
  }
  const float thrown = hand.position().x - hand_at_crash.x;
  EXPECT_GT(thrown, 3.0f) << "the rider should slide on after the crash";
  EXPECT_NEAR(view.position().x - camera_at_crash.x, thrown, 0.25f);
}

TEST_F(RideTest, RestartReloadsOnlyAfterACrash) {
  struct Case {
    const char* what;
    bool crashed;
    bool reloads;
  };
  const Case cases[] = {
      {"r", false, false}, {"r", true, true}, {"two fingers", true, true}, {"two fingers", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.crashed ? " after a crash" : " while riding"));
    ride(0);
    input->key_down("up");
    seconds(1.0);
    input->key_up("up");
    Motorcycle_Controller::score = 300;
    if (c.crashed) {
      Motorcycle_Controller::crash = true;
      frames(1);
    }
    if (std::string(c.what) == "r") press("r");
    else touch({{300.0f, 300.0f}, {900.0f, 300.0f}});
    frames(2);
    lift_fingers(2);
    frames(1);
    EXPECT_EQ(frame_position().x < 1.0f, c.reloads) << frame_position().x;
    EXPECT_EQ(Motorcycle_Controller::score, c.reloads ? 0 : 300);
    EXPECT_EQ(Motorcycle_Controller::crashed, c.crashed && !c.reloads);
  }
}

TEST_F(RideTest, RespawnAtTheLastCheckpointWithItsScore) {
  struct Case {
    const char* what;
    bool passed_checkpoint;
    bool respawns;
    bool template_gone = false;
  };
  const Case cases[] = {
      {"c", true, true}, {"tap", true, true}, {"c", false, false}, {"tap", false, false}, {"c", true, false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.passed_checkpoint ? " past the checkpoint" : " before it") +
                 (c.template_gone ? " with no template" : ""));
    ride(0);
    Motorcycle_Controller::score = 250;
    input->key_down("up");
    while (frame_position().x < (c.passed_checkpoint ? game::kTestTrack.checkpoint_x + 3.0f : 20.0f)) frames(1);
    input->key_up("up");
    EXPECT_EQ(static_cast<bool>(Checkpoint::lastPoint), c.passed_checkpoint);
    Motorcycle_Controller::score = 350;  // flip points scored after the checkpoint
    Motorcycle_Controller::crash = true;
    frames(1);
    engine::Ref<engine::GameObject> wreck = &bike().game_object();
    if (c.template_gone) scene().destroy_now(*scene().find("bike template", true));
    if (std::string(c.what) == "c") press("c");
    else touch({{640.0f, 360.0f}});
    frames(2);
    lift_fingers(1);
    frames(1);
    EXPECT_EQ(!wreck, c.respawns);
    if (c.respawns) {
      // A fresh bike at the checkpoint, riding, with the checkpoint's score.
      EXPECT_NEAR(bike().game_object().transform().position().x, game::kTestTrack.checkpoint_x, 0.01f);
      EXPECT_FALSE(Motorcycle_Controller::crashed);
      EXPECT_TRUE(Motorcycle_Controller::isControllable);
      EXPECT_EQ(Motorcycle_Controller::score, 250);
      EXPECT_TRUE(bike().hips && bike().hips->in_world());
      input->key_down("up");
      seconds(1.0);
      input->key_up("up");
      EXPECT_GT(frame().velocity().x, 3.0f);
      // It drives its own parts, not the hidden template's.
      EXPECT_TRUE(bike().body->game_object().is_descendant_of(bike().game_object()));
    } else {
      EXPECT_TRUE(Motorcycle_Controller::crashed);
    }
  }
}

TEST_F(RideTest, BrakeLocksTheRearWheelAndReleasingFreesIt) {
  ride(0);
  input->key_down("up");
  seconds(2.0);
  input->key_up("up");
  const float cruising = frame().velocity().x;
  input->key_down("down");
  frames(2);  // the frame reads the key, the next physics step locks the wheel
  EXPECT_TRUE(bike().rearWheel->freeze_rotation());
  EXPECT_EQ(bike().rearWheel->angular_velocity().z, 0.0f);
  seconds(1.0);
  EXPECT_EQ(bike().rearWheel->angular_velocity().z, 0.0f);
  EXPECT_LT(frame().velocity().x, cruising - 3.0f);
  input->key_up("down");
  input->key_down("up");
  seconds(0.5);
  EXPECT_FALSE(bike().rearWheel->freeze_rotation());
  EXPECT_LT(bike().rearWheel->angular_velocity().z, -10.0f);
}

TEST_F(RideTest, JumpNeedsGroundAndKeepsTheLastGroundResultOnceNotControllable) {
  struct Case {
    const char* surface;
    bool jumps;
  };
  for (const Case& c : {Case{names::kGroundTag, true}, Case{"Untagged", false}}) {
    SCOPED_TRACE(c.surface);
    ride(0);
    scene().find("ground")->set_tag(c.surface);
    seconds(0.5);
    EXPECT_EQ(bike().onGround, c.jumps);
    EXPECT_FALSE(bike().inAir);  // something is under the wheel either way
    bike().isJump = true;
    frames(1);
    EXPECT_EQ(frame().velocity().y > 0.5f, c.jumps) << frame().velocity().y;
    seconds(0.2);
    EXPECT_EQ(bike().isJump, !c.jumps);  // cleared 0.1 s after a jump only
  }
  // After the finish the ground test stops: last seen on ground, a jump still goes off in mid-air.
  ride(0);
  seconds(0.5);
  Motorcycle_Controller::isControllable = false;
  lift(3.0f);
  frames(2);
  EXPECT_TRUE(bike().onGround);
  const float falling = frame().velocity().y;
  bike().isJump = true;
  frames(1);
  EXPECT_GT(frame().velocity().y, falling + 0.5f);
}

TEST_F(RideTest, TouchButtonsDriveATouchSteeredBike) {
  ride(0);
  Motorcycle_Controller& b = bike();
  b.forMobile = true;
  b.mobileButtons->set_active(true);
  // Throttle sits bottom right, lean back bottom left (reference pixels, y up).
  touch({{1280.0f - 190.0f + 75.0f, 40.0f + 75.0f}, {40.0f + 75.0f, 40.0f + 75.0f}});
  frames(1);
  EXPECT_TRUE(b.accelerate);
  EXPECT_TRUE(b.left);
  EXPECT_TRUE(b.leftORright);
  EXPECT_FALSE(b.brake || b.right);
  input->touch_up(2);
  seconds(1.0);
  EXPECT_FALSE(b.left);
  EXPECT_GT(frame().velocity().x, 4.0f);
  input->touch_up(1);
  frames(2);
  EXPECT_FALSE(b.accelerate);
}

TEST_F(RideTest, TheReportShowsTheBikeAsItIs) {
  empty_scene();
  EXPECT_FALSE(game::read_bike_report(scene()));

  ride(0);
  input->key_down("up");
  seconds(2.0);
  Motorcycle_Controller::score = 150;
  Motorcycle_Controller::fFlip = 1;
  const auto report = game::read_bike_report(scene());
  ASSERT_TRUE(report);
  const nlohmann::json& r = *report;
  EXPECT_FLOAT_EQ(r["position"][0].get<float>(), frame_position().x);
  EXPECT_FLOAT_EQ(r["speed"].get<float>(), glm::length(frame().velocity()));
  EXPECT_GT(r["speed"].get<float>(), 10.0f);
  EXPECT_EQ(r["onGround"], true);
  EXPECT_EQ(r["inAir"], false);
  EXPECT_EQ(r["crashed"], false);
  EXPECT_EQ(r["isControllable"], true);
  EXPECT_EQ(r["score"], 150);
  EXPECT_EQ(r["fFlip"], 1);
  EXPECT_EQ(r["nitro"], 1.0f);
  // The hidden respawn template is not the bike in play.
  EXPECT_GT(r["position"][0].get<float>(), 10.0f);
}

TEST_F(RideTest, TheSameRideTwiceEndsInTheSameState) {
  auto run = [&] {
    ride(1);
    input->key_down("up");
    seconds(2.0);
    input->key_down("left");
    seconds(0.4);
    input->key_up("left");
    input->key_down("right");
    seconds(0.6);
    input->key_up("right");
    seconds(1.0);
    input->key_up("up");
    Motorcycle_Controller& b = bike();
    std::vector<float> state;
    for (auto* rb : {b.body.get(), b.frontWheel.get(), b.rearWheel.get(), b.frontFork.get(), b.rearFork.get()}) {
      const glm::vec3 p = rb->position(), v = rb->velocity();
      state.insert(state.end(), {p.x, p.y, rb->rotation(), v.x, v.y, rb->angular_velocity().z});
    }
    return state;
  };
  const std::vector<float> first = run();
  const std::vector<float> second = run();
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  EXPECT_GT(first[0], 20.0f);  // it really rode
}

}  // namespace
