// The wheel scripts on the real level bike: fan and head-wind volumes, see-through pipes and
// containers, slow zones and their reset, loose ground and breaking bridge sections.
#include <gtest/gtest.h>

#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh/shapes.h"
#include "engine/render/mesh_renderer.h"
#include "game/camera/smooth_follow.h"
#include "game/level/wheels.h"
#include "game/level/wheels_triggers.h"
#include "tests/level/level_fixture.h"

using namespace level_test;
using engine::GameObject;
using game::Wheels;
using game::WheelsTriggers;

namespace {

// Calls the wheel scripts' trigger and collision handlers directly on the level bike, then
// advances frames and reads what changed on the bike, the camera or the touched piece. Each test
// starts with the bike in riding state, builds its own tagged pieces, and hands over either their
// collider or a hand-filled collision. The tag picks the reaction, and the wheel whose script is
// called matters too, since some effects answer to one wheel only. Because timed effects run on
// the scene's clock, the order of handler calls and waits is part of what is checked.
class WheelsTest : public ::testing::Test, public LevelFixture {
 public:
  void SetUp() override { enter_riding(1); }

  GameObject& wheel(const char* name) { return *bike_object()->find(name); }
  Wheels& sensing(const char* name) { return *wheel(name).get_component<Wheels>(); }
  WheelsTriggers& touching(const char* name) { return *wheel(name).get_component<WheelsTriggers>(); }

  /// A track object tagged `tag` far from the course, with a box collider and a renderer.
  GameObject& piece(const std::string& tag, bool trigger) {
    // The tag goes into the object's name as well as its tag, so a piece can be told apart by
    // either.
    GameObject& o = scene().create(tag + " piece");
    o.set_tag(tag);
    o.transform().set_position({900.0f, 60.0f, 0.0f});
    o.add_component<engine::BoxCollider>().set_trigger(trigger);
    o.add_component<engine::MeshRenderer>(engine::make_box(), engine::Material::make(glm::vec4(1.0f)));
    return o;
  }
  // Fills in just the object and its collider; the other fields keep their defaults. The collision
  // holds plain pointers, so it must not be used once the piece is destroyed.
  static engine::Collision contact(GameObject& o) {
    engine::Collision c;
    c.game_object = &o;
    c.collider = o.get_component<engine::Collider>();
    return c;
  }
  // Returns the shared material pointer itself, so the tests compare which material is assigned,
  // not how it looks.
  static const engine::MaterialPtr& look(GameObject& o) {
    return o.get_component<engine::MeshRenderer>()->shared_material();
  }
  game::SmoothFollow& camera() { return *controller().mainCam->get_component<game::SmoothFollow>(); }
  float frame_vx() { return bike()->body->velocity().x; }
  /// Every body of the bike and its rider at rest.
  void stand_still() {
    // An explicit stack walks the whole hierarchy, so bodies on nested children are stopped too.
    // Spin is cleared along with velocity, because a wheel left turning could drive the bike again
    // on the next frame.
    std::vector<GameObject*> todo{bike_object()};
    while (!todo.empty()) {
      GameObject* o = todo.back();
      todo.pop_back();
      if (auto* rb = o->get_component<engine::Rigidbody>()) {
        rb->set_velocity(glm::vec3(0.0f));
        rb->set_angular_velocity(glm::vec3(0.0f));
      }
      for (GameObject* c : o->children()) todo.push_back(c);
    }
  }
};

TEST_F(WheelsTest, FanAndHeadWindFlagsAreIndependentAndPushWhileSet) {
  Wheels& w = sensing("front wheel");
  engine::Collider& fan = *piece("fan", true).get_component<engine::Collider>();
  engine::Collider& wind = *piece("fan2", true).get_component<engine::Collider>();
  // Each row is one enter or exit and the flags expected after it. The fifth row enters the wind
  // with the fan already off, so the wind is seen to work without it.
  struct Step {
    engine::Collider* volume;
    bool enter, fan_on, wind_on;
  } steps[] = {
      {&fan, true, true, false},    {&wind, true, true, true},  {&fan, false, false, true},
      {&wind, false, false, false}, {&wind, true, false, true}, {&wind, false, false, false},
  };
  for (const Step& s : steps) {
    if (s.enter) w.on_trigger_enter(*s.volume);
    else w.on_trigger_exit(*s.volume);
    EXPECT_EQ(w.isFanOn, s.fan_on);
    EXPECT_EQ(w.isFanOn2, s.wind_on);
  }

  // The bike stands still: a head wind pushes it back, a lift pushes it up.
  stand_still();
  w.on_trigger_enter(wind);
  frames(1);
  EXPECT_LT(frame_vx(), -0.05f) << "the head wind blows the bike back";
  w.on_trigger_exit(wind);
  w.on_trigger_enter(fan);
  // The wind has just pushed the bike, so it is stopped again before the lift is measured.
  stand_still();
  frames(3);
  EXPECT_GT(bike()->body->velocity().y, 0.05f) << "the fan lifts";
  w.on_trigger_exit(fan);
}

TEST_F(WheelsTest, PipeStaysSeeThroughUntilTheRearWheelLeaves) {
  // Through the pipe's volumes (Wheels) and along its solid walls (WheelsTriggers) alike.
  GameObject& volume = piece("pipe", true);
  // Copies the pointer, so it goes on naming the first material after the renderer is given
  // another.
  const engine::MaterialPtr own = look(volume);
  Wheels& front = sensing("front wheel");
  Wheels& rear = sensing("rear wheel");
  front.on_trigger_enter(*volume.get_component<engine::Collider>());
  EXPECT_EQ(look(volume), front.pipeTranMat);
  front.on_trigger_exit(*volume.get_component<engine::Collider>());
  EXPECT_EQ(look(volume), front.pipeTranMat) << "the front wheel out: the rear is still inside";
  rear.on_trigger_enter(*volume.get_component<engine::Collider>());
  rear.on_trigger_exit(*volume.get_component<engine::Collider>());
  EXPECT_EQ(look(volume), rear.pipeOrigMat);
  // Guards the check above: if both fields held the same material, a pipe that was never switched
  // back would pass.
  EXPECT_NE(rear.pipeOrigMat, rear.pipeTranMat);

  // A fresh wall for each tag, because pipes and containers go back to different materials.
  for (const char* tag : {"pipe", "container"}) {
    SCOPED_TRACE(tag);
    GameObject& wall = piece(tag, false);
    engine::Collision c = contact(wall);
    touching("front wheel").on_collision_enter(c);
    EXPECT_EQ(look(wall), touching("front wheel").pipeTranMat);
    touching("front wheel").on_collision_exit(c);
    EXPECT_EQ(look(wall), touching("front wheel").pipeTranMat);
    // The rear wheel never entered this wall, so its exit alone has to restore the material.
    touching("rear wheel").on_collision_exit(c);
    const auto& back =
        std::string(tag) == "pipe" ? touching("rear wheel").pipeOrigMat : touching("rear wheel").containerOrigMat;
    EXPECT_EQ(look(wall), back);
  }
}

TEST_F(WheelsTest, SlowZoneLowersTheThrottleNotTheWheelCapAndTheResetGivesItBack) {
  const float normal_speed = bike()->speed;
  const float cap = bike()->rearWheel->max_angular_velocity;
  const float distance = camera().distance;
  ASSERT_GT(normal_speed, 5.0f);
  // The distance remembered by the script has to match the camera's before any zone changes it, or
  // the later comparison with the starting distance would mean little.
  ASSERT_EQ(touching("rear wheel").camDistance, distance);

  // The same half second of throttle from rest, at the bike's own speed and in mud.
  auto gain = [&] {
    // Starting from rest makes the returned velocity the gain of this run alone, so the two runs
    // can be compared.
    stand_still();
    bike()->accelerate = true;
    bike()->isAccBtn = true;
    frames(30);
    bike()->isAccBtn = false;
    return frame_vx();
  };
  const float normal_gain = gain();
  GameObject& mud = piece("speed slow", false);
  engine::Collision in_mud = contact(mud);
  touching("front wheel").on_collision_enter(in_mud);
  EXPECT_FLOAT_EQ(bike()->speed, WheelsTriggers::kSlowSpeed);
  EXPECT_FLOAT_EQ(camera().distance, WheelsTriggers::kSlowCamDistance);
  // The limit is relative to the first run: a normal gain of 4, say, allows less than 1.2 here.
  EXPECT_LT(gain(), normal_gain * 0.3f) << "far less throttle in the mud";
  EXPECT_FLOAT_EQ(bike()->rearWheel->max_angular_velocity, cap) << "the wheel cap stays";

  GameObject& firm = piece("break bridge reset cam", false);
  engine::Collision on_firm = contact(firm);
  touching("front wheel").on_collision_enter(on_firm);
  EXPECT_FLOAT_EQ(bike()->speed, normal_speed);
  EXPECT_FLOAT_EQ(camera().distance, distance);
  // Leaving it with the rear wheel restores them as well.
  touching("front wheel").on_collision_enter(in_mud);
  // The front wheel has just entered the mud again, so the speed is slow once more and only this
  // exit can bring it back.
  touching("rear wheel").on_collision_exit(on_firm);
  EXPECT_FLOAT_EQ(bike()->speed, normal_speed);
}

TEST_F(WheelsTest, LooseGroundDropsAMomentAfterAWheelLandsAndGoesAfterItsFall) {
  GameObject& plank = piece("Ground", false);
  auto& body = plank.add_component<engine::Rigidbody>();
  // A drag other than zero makes the later check for zero show that the release cleared it.
  body.set_drag(5.0f);
  body.set_freeze_position(true);
  body.set_freeze_rotation(true);
  frames(2);
  engine::Collision c = contact(plank);
  sensing("front wheel").on_collision_enter(c);
  // The height is taken after the landing call, so both the hold and the fall are measured from
  // the moment of contact.
  const float y0 = plank.transform().position().y;
  seconds(0.3);
  EXPECT_TRUE(body.freeze_position()) << "still held 0.3 s after the wheel landed";
  EXPECT_FLOAT_EQ(plank.transform().position().y, y0);
  // Brings the time since landing to 0.4 s, so the release must come between 0.3 and 0.4 s.
  seconds(0.1);
  EXPECT_FALSE(body.freeze_position());
  EXPECT_FALSE(body.freeze_rotation());
  EXPECT_EQ(body.drag(), 0.0f);
  seconds(0.5);
  EXPECT_LT(plank.transform().position().y, y0 - 0.5f) << "it falls freely";
  // The Ref turns false once the object is destroyed. The plain references to the plank and its
  // body must not be used after that.
  engine::Ref<GameObject> gone = &plank;
  seconds(1.4);
  EXPECT_TRUE(gone) << "2 s of fall before it goes";
  // The waits now add up to 2.5 s since landing, against 2.3 s at the check before: the short hold
  // plus 2 s of falling ends between the two.
  seconds(0.2);
  EXPECT_FALSE(gone);

  // Ground without a body of its own is the course: it stays.
  GameObject& course = piece("Ground", false);
  engine::Collision on_course = contact(course);
  sensing("front wheel").on_collision_enter(on_course);
  // Longer than the 2.5 s in which the loose plank was released and removed, so a course piece
  // treated the same way would be gone by now.
  seconds(3.0);
  EXPECT_TRUE(engine::Ref<GameObject>(&course));
}

TEST_F(WheelsTest, BridgeSectionDropsOnlyUnderTheRearWheel) {
  GameObject& section = piece("bridge break", false);
  auto& body = section.add_component<engine::Rigidbody>();
  // Kinematic holds the section in place; the drop shows as this flag being cleared.
  body.set_kinematic(true);
  frames(1);
  engine::Collision c = contact(section);
  touching("front wheel").on_collision_enter(c);
  // Five times the 0.1 s delay of the rear wheel, so a drop started by the front wheel would show.
  seconds(0.5);
  EXPECT_TRUE(body.is_kinematic()) << "the front wheel alone leaves it";
  touching("rear wheel").on_collision_enter(c);
  // The camera distance changes within the call itself, before any frame runs, unlike the delayed
  // drop.
  EXPECT_FLOAT_EQ(camera().distance, WheelsTriggers::kBridgeCamDistance);
  seconds(0.05);
  EXPECT_TRUE(body.is_kinematic());
  // 0.15 s after the contact in all, so the two checks lie on either side of the 0.1 s delay.
  seconds(0.1);
  EXPECT_FALSE(body.is_kinematic()) << "0.1 s after the rear wheel, the section drops";
}

}  // namespace
