// The controller's rules on a bare rig: a free frame and two free wheels with no gravity, so
// every torque and impulse shows as a clean change of spin. Flip counting, nitro, the speed cap,
// the four lean torques, both lean buttons and tilt steering.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/physics/configurable_joint.h"
#include "engine/render/particles/particle_system.h"
#include "engine/ui/image.h"
#include "tests/bike/bike_fixture.h"

using game::Motorcycle_Controller;

namespace {

using bike_test::BikeFixture;
// Steps a motorcycle controller one 60 Hz frame at a time and turns the change in spin back into
// the torque or impulse behind it. rig builds a fresh scene for a case; the test then sets
// buttons, keys, tilt or the frame's angle and runs frames. Lean and throttle buttons are read by
// one frame and acted on by the next physics step, so those tests run a frame, note the spin and
// run another. Flip counts, score and NOS are statics shared between cases, while ctl and gauge
// point into the latest rig.
constexpr float kDt = 1.0f / 60.0f;
// Known inertias let a spin change be read back as an impulse: 1 N·m·s adds 0.5 rad/s to the frame
// and 20 rad/s to a wheel.
constexpr float kFrameInertia = 2.0f;
constexpr float kWheelInertia = 0.05f;

struct ControllerTest : ::testing::Test, BikeFixture {
  Motorcycle_Controller* ctl = nullptr;
  engine::GameObject* ground = nullptr;
  engine::ui::Image* gauge = nullptr;

  // Takes away what else could shape the spin: gravity, angular drag, an inertia worked out from
  // the collider and a low spin cap. Otherwise a measured change would not be the controller's
  // push alone.
  static engine::Rigidbody& free_body(engine::GameObject& o, float inertia) {
    auto& rb = o.add_component<engine::Rigidbody>();
    rb.set_use_gravity(false);
    rb.set_angular_drag(0.0f);
    rb.set_inertia(inertia);
    rb.max_angular_velocity = 1000.0f;
    return rb;
  }

  /// Builds the rig; `on_ground` puts a "Ground" slab just under the rear wheel's ray.
  void rig(bool on_ground, bool tilt = false) {
    // Stored before the load, because the controller takes over the choice during its set-up.
    game::state::shared.menu.isAcceleormeter = tilt;
    load(
        [this, on_ground](engine::Scene& s) {
          engine::GameObject& root = s.create("bike");
          ctl = &root.add_component<Motorcycle_Controller>();
          engine::GameObject& body = s.create("body", &root);
          body.add_component<engine::BoxCollider>().size = {1.0f, 0.2f, 0.2f};
          ctl->body = &free_body(body, kFrameInertia);
          s.create("engine block", &body);
          engine::GameObject& flame = s.create("Particle1", &body);
          flame.add_component<engine::ParticleSystem>(engine::ParticlePreset::nitro_flame);
          flame.set_active(false);
          ctl->Particle1 = &flame;
          auto wheel = [&](const char* name, float x) -> engine::Rigidbody& {
            engine::GameObject& w = s.create(name, &root);
            w.transform().set_position({x, -0.5f, 0.0f});
            w.add_component<engine::CircleCollider>().radius = 0.3f;
            return free_body(w, kWheelInertia);
          };
          ctl->rearWheel = &wheel("rear wheel", -0.7f);
          ctl->frontWheel = &wheel("front wheel", 0.7f);
          engine::GameObject& hips = s.create("hips", &root);
          hips.transform().set_position({0.0f, 3.0f, 0.0f});  // clear of the frame: it only has to lean
          free_body(hips, 0.1f);
          hips.add_component<engine::BoxCollider>().size = {0.2f, 0.2f, 0.2f};
          ctl->hips = &hips.add_component<engine::ConfigurableJoint>();
          ctl->leanBackwardTargetPosition = {-0.2f, 0.0f, 0.0f};
          ctl->leanForwardTargetPosition = {0.2f, 0.1f, 0.0f};
          gauge = &s.create("nos fill").add_component<engine::ui::Image>();
          ctl->nosFillImage = gauge;
          ground = &s.create("ground");
          ground->set_tag("Ground");
          // The slab's top is at -0.95 + 0.1 = -0.85 and the wheels' lowest point at -0.5 - 0.3 =
          // -0.8. The 0.05 gap keeps them from touching, so the ground is found but no friction
          // disturbs the spin.
          ground->transform().set_position({-0.7f, -0.5f - 0.35f - 0.1f, 0.0f});
          ground->add_component<engine::BoxCollider>().size = {4.0f, 0.2f, 1.0f};
          ground->set_active(on_ground);
        },
        on_ground ? "rig on ground" : "rig in air");
    frames(2);  // set-up, then one step to read the ground
  }
  float spin(const engine::Ref<engine::Rigidbody>& rb) { return rb->angular_velocity().z; }
  void turn_frame_to(float degrees) { ctl->body->game_object().transform().set_euler_angles({0.0f, 0.0f, degrees}); }
};

TEST_F(ControllerTest, LeanTorquesMatchTheirFormulas) {
  struct Case {
    const char* name;
    bool on_ground, left, right, tilt;
    glm::vec3 tilt_reading;
    float torque;               // expected on the frame, N·m (continuous)
    float rear, front;          // expected wheel impulses, N·m·s
    const char* key = nullptr;  // a key held instead of the HUD's buttons
  };
  // The kDt in the torque column is part of the expected torque itself: 6000 / 60 = 100 N·m, which
  // over one step adds 100 / 60 / 2 = 0.83 rad/s to the frame. On the ground the lean is 20000
  // back but 40000 forward; in the air it is 6000 either way. Tilt turns against the reading's x:
  // -0.5 in the air gives 0.5 · 10 · 100 / 60 = 8.3 N·m.
  const Case cases[] = {
      {"back on ground", true, true, false, false, {}, 20000.0f * kDt, -0.5f * kDt, 0.0f},
      {"forward on ground", true, false, true, false, {}, -40000.0f * kDt, 0.0f, 0.5f * kDt},
      {"back in air", false, true, false, false, {}, 6000.0f * kDt, -0.5f * kDt, 0.0f},
      {"forward in air", false, false, true, false, {}, -6000.0f * kDt, 0.0f, 0.5f * kDt},
      {"both: back wins", false, true, true, false, {}, 6000.0f * kDt, -0.5f * kDt, 0.0f},
      {"tilt ignores buttons", false, true, false, true, {0.0f, 0.0f, -1.0f}, 0.0f, 0.0f, 0.0f},
      {"tilt in air", false, false, false, true, {-0.5f, 0.0f, -1.0f}, 0.5f * 10.0f * 100.0f * kDt, 0.0f, 0.0f},
      {"tilt on ground", true, false, false, true, {0.25f, 0.0f, -1.0f}, -0.25f * 20.0f * 100.0f * kDt, 0.0f, 0.0f},
      {"tilt keeps the keys' lean",
       false,
       false,
       false,
       true,
       {0.0f, 0.0f, -1.0f},
       6000.0f * kDt,
       -0.5f * kDt,
       0.0f,
       "left"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    rig(c.on_ground, c.tilt);
    EXPECT_EQ(ctl->usingAccelerometer, c.tilt);
    EXPECT_EQ(ctl->inAir, !c.on_ground);
    input->set_sensor_acceleration(c.tilt_reading);
    ctl->isLeftBtn = c.left;
    ctl->isRightBtn = c.right;
    if (c.key) input->key_down(c.key);
    frames(1);  // the frame turns the buttons into lean flags
    const float frame0 = spin(ctl->body), rear0 = spin(ctl->rearWheel), front0 = spin(ctl->frontWheel);
    frames(1);  // one physics step of lean
    // The added 1e-3 leaves some tolerance for the cases that expect 0.
    EXPECT_NEAR((spin(ctl->body) - frame0) * kFrameInertia / kDt, c.torque, std::abs(c.torque) * 1e-3f + 1e-3f);
    EXPECT_NEAR((spin(ctl->rearWheel) - rear0) * kWheelInertia, c.rear, 1e-5f);
    EXPECT_NEAR((spin(ctl->frontWheel) - front0) * kWheelInertia, c.front, 1e-5f);
    // input belongs to the fixture and outlasts the rig, so a key left down would lean the next
    // case too.
    if (c.key) input->key_up(c.key);
  }
}

TEST_F(ControllerTest, BothLeanButtonsMoveTheHipsBackThenForwardEvenWhenTilting) {
  for (bool tilt : {false, true}) {
    SCOPED_TRACE(tilt ? "tilt" : "buttons");
    rig(false, tilt);
    ctl->isLeftBtn = ctl->isRightBtn = true;
    frames(1);
    const float k = 2.0f * kDt;  // leanSpeed · dt
    // The two moves are chained, back first: x goes to -0.2 / 30 = -0.00667 and then to +0.00022,
    // and y to 0.1 / 30 = 0.0033. The other order would end at x = -0.00022, so this pins the
    // order down.
    const glm::vec3 back = glm::mix(glm::vec3(0.0f), ctl->leanBackwardTargetPosition, k);
    const glm::vec3 expected = glm::mix(back, ctl->leanForwardTargetPosition, k);
    EXPECT_NEAR(ctl->hips->target_position.x, expected.x, 1e-6f);
    EXPECT_NEAR(ctl->hips->target_position.y, expected.y, 1e-6f);
    // Released, the hips stay where they are.
    ctl->isLeftBtn = ctl->isRightBtn = false;
    frames(3);
    EXPECT_NEAR(ctl->hips->target_position.x, expected.x, 1e-6f);
  }
}

TEST_F(ControllerTest, FlipsCountByTheSideTheTurnEndsOn) {
  struct Case {
    const char* name;
    std::vector<float> angles;  // the frame's z turn, one per frame
    int back, front, score;
  };
  // 215 arms a flip while 200 and 222 do not. Once armed, reaching 330 scores a back flip worth
  // 100, and coming down to 25 scores a front flip worth 150 even if the turn began backwards; 60
  // is not far enough. The 10 after 330 adds nothing, so a flip is used up when it is counted.
  const Case cases[] = {
      {"back flip", {0, 90, 180, 215, 270, 330, 10}, 1, 0, 100},
      {"front flip", {0, 300, 250, 215, 150, 60, 20}, 0, 1, 150},
      {"back turn swinging back counts as front", {0, 90, 180, 215, 180, 90, 25}, 0, 1, 150},
      {"missing the upside-down window", {0, 100, 200, 222, 300, 330, 10}, 0, 0, 0},
      {"two back flips", {0, 215, 330, 100, 215, 330}, 2, 0, 200},
      {"upside down and no further", {0, 215, 200, 100, 60}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game::state::shared.reset();
    Motorcycle_Controller::score = 50;  // flips add to what the run already had
    rig(false);
    gauge->set_fill_amount(0.9f);
    for (float a : c.angles) {
      turn_frame_to(a);
      frames(1);
    }
    EXPECT_EQ(Motorcycle_Controller::bFlip, c.back);
    EXPECT_EQ(Motorcycle_Controller::fFlip, c.front);
    EXPECT_EQ(Motorcycle_Controller::score, 50 + c.score);
    // A flip sets the gauge to half, whatever it held.
    EXPECT_FLOAT_EQ(gauge->fill_amount(), c.back + c.front > 0 ? 0.5f : 0.9f);
  }
}

TEST_F(ControllerTest, NitroBurnsAFullGaugeInThreeSecondsAtItsOwnCap) {
  rig(false);
  ctl->isNos = true;
  frames(1);
  EXPECT_FLOAT_EQ(Motorcycle_Controller::NOS, 85.0f);
  EXPECT_FLOAT_EQ(ctl->rearWheel->max_angular_velocity, 85.0f);
  EXPECT_TRUE(ctl->Particle1->active_self());
  // 85 serves as both drive torque and spin cap while nitro burns. One step gives 85 / 60 = 1.42
  // N·m·s, or about 28 rad/s, which stays under that cap and can be measured in full.
  EXPECT_NEAR(spin(ctl->rearWheel) * kWheelInertia, -85.0f * kDt, 1e-4f);
  EXPECT_NEAR(gauge->fill_amount(), 1.0f - kDt / 3.0f, 1e-5f);
  int steps = 1;
  // A full gauge loses 1/180 per step, so 180 steps empty it; the limit of 400 ends the loop if
  // nitro never switches itself off.
  while (ctl->isNos && steps < 400) {
    frames(1);
    ++steps;
  }
  EXPECT_NEAR(steps, 180, 1);
  EXPECT_FLOAT_EQ(gauge->fill_amount(), 0.0f);
  EXPECT_FLOAT_EQ(ctl->rearWheel->max_angular_velocity, ctl->speed);
  frames(1);
  EXPECT_FALSE(ctl->Particle1->active_self());
  EXPECT_FLOAT_EQ(Motorcycle_Controller::NOS, 1.0f);
}

TEST_F(ControllerTest, AnEmptyGaugeBurnsForExactlyOneStep) {
  rig(false);
  gauge->set_fill_amount(0.0f);
  ctl->isNos = true;
  frames(1);
  EXPECT_FALSE(ctl->isNos);
  // The step that finds the gauge empty still gives its full push, although isNos is cleared and
  // the cap is back at speed in the same frame.
  EXPECT_NEAR(spin(ctl->rearWheel) * kWheelInertia, -85.0f * kDt, 1e-4f);
  EXPECT_FLOAT_EQ(ctl->rearWheel->max_angular_velocity, ctl->speed);
  const float after = spin(ctl->rearWheel);
  frames(3);
  EXPECT_FLOAT_EQ(spin(ctl->rearWheel), after);
}

TEST_F(ControllerTest, ASpeedChangeAltersThrottleAtOnceAndTheCapWhenNitroEnds) {
  rig(false);
  ctl->isAccBtn = true;
  frames(1);  // the frame reads the throttle
  float before = spin(ctl->rearWheel);
  frames(1);
  EXPECT_NEAR((spin(ctl->rearWheel) - before) * kWheelInertia, -60.0f * kDt, 1e-5f);

  ctl->speed = 30.0f;
  before = spin(ctl->rearWheel);
  frames(1);
  EXPECT_NEAR((spin(ctl->rearWheel) - before) * kWheelInertia, -30.0f * kDt, 1e-5f);
  EXPECT_FLOAT_EQ(ctl->rearWheel->max_angular_velocity, 60.0f);
  EXPECT_FLOAT_EQ(ctl->frontWheel->max_angular_velocity, 60.0f);

  ctl->isAccBtn = false;
  gauge->set_fill_amount(0.01f);
  ctl->isNos = true;
  // One step uses 1/180 = 0.0056 of the gauge, so 0.01 lasts two steps. When it runs out the rear
  // cap takes the current speed, while the front cap stays at 60.
  frames(2);
  EXPECT_FALSE(ctl->isNos);
  EXPECT_FLOAT_EQ(ctl->rearWheel->max_angular_velocity, 30.0f);
  EXPECT_FLOAT_EQ(ctl->frontWheel->max_angular_velocity, 60.0f);
}

TEST_F(ControllerTest, TouchSteeringTakesTiltOnlyInLandscape) {
  using O = engine::ScreenOrientation;
  struct Case {
    O orientation;
    float x;  // device acceleration across the screen, g
    bool left, right;
  };
  // 0.2 in one landscape gives left and -0.2 in the other gives right; 0.05 is too small to count,
  // and portrait is ignored even at 0.5.
  const Case cases[] = {{O::LandscapeLeft, 0.2f, true, false},
                        {O::LandscapeRight, -0.2f, false, true},
                        {O::LandscapeLeft, 0.05f, false, false},
                        {O::Portrait, 0.5f, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x);
    rig(false, true);
    ctl->forMobile = true;
    input->set_orientation(c.orientation);
    input->set_sensor_acceleration({c.x, 0.0f, -1.0f});
    frames(1);
    EXPECT_EQ(ctl->left, c.left);
    EXPECT_EQ(ctl->right, c.right);
    EXPECT_EQ(ctl->leftORright, c.left || c.right);
  }
}

TEST_F(ControllerTest, EnginePitchStaysARealNumberWithTheDriveCut) {
  // With speed 0, a ratio of spin to speed would be 0/0 for the still wheel and infinite for the
  // turning one, so both are tried.
  for (bool spinning : {false, true}) {
    SCOPED_TRACE(spinning ? "wheel spinning" : "wheel still");
    rig(false);
    ctl->speed = 0.0f;  // a ship ride cuts the drive
    if (spinning) ctl->rearWheel->set_angular_velocity({0.0f, 0.0f, -20.0f});
    ctl->isAccBtn = true;
    frames(3);
    EXPECT_TRUE(std::isfinite(ctl->pitch));
    EXPECT_NEAR(ctl->pitch, spinning ? 1.8f - 2.0f * kDt : 1.0f - 2.0f * kDt, 1e-5f);
    ctl->isAccBtn = false;
    frames(60);
    EXPECT_FLOAT_EQ(ctl->pitch, 0.5f);
  }
}

TEST_F(ControllerTest, SetUpPicksTheHudSetForTheSteeringChoice) {
  for (bool tilt : {false, true}) {
    SCOPED_TRACE(tilt ? "tilt" : "buttons");
    game::state::shared.menu.isAcceleormeter = tilt;
    engine::GameObject *buttons = nullptr, *tilt_set = nullptr;
    load(
        [&](engine::Scene& s) {
          engine::GameObject& level = s.create("level controller");
          level.set_tag("scripts");
          engine::GameObject& hud = s.create("HUD", &level);
          buttons = &s.create("buttons", &hud);
          tilt_set = &s.create("tilt", &hud);
          // The controller is given no body, wheels or HUD references here: set-up has to cope
          // with that and find the two sets in the tree itself.
          s.create("bike").add_component<Motorcycle_Controller>();
        },
        tilt ? "hud tilt" : "hud buttons");
    frames(1);
    EXPECT_EQ(buttons->active_self(), !tilt);
    EXPECT_EQ(tilt_set->active_self(), tilt);
    EXPECT_TRUE(input->multi_touch_enabled());
  }
}

}  // namespace
