// The track's prop scripts in the real level scene: landmines, the ship's landing, spinning
// props, the victory object, and the progress map across a reload at a signal.
#include <gtest/gtest.h>

#include "engine/anim/animation.h"
#include "engine/physics/colliders.h"
#include "engine/ui/ui_query.h"
#include "game/track/pieces/register.h"
#include "game/track/props/check_point_map.h"
#include "game/track/props/landmines.h"
#include "game/track/props/place_victory_object.h"
#include "game/track/props/ship_trigger.h"
#include "game/track/props/spinners.h"
#include "game/track/track_pieces.h"
#include "tests/level/level_fixture.h"

using namespace level_test;
using engine::GameObject;

namespace {

// The tests hand colliders straight to the prop scripts' trigger methods or to the rider's
// dispatch, so no bike has to be steered into a prop and each contact happens exactly when the
// test wants it.
class TrackPropsTest : public ::testing::Test, public LevelFixture {
 public:
  // Makes a new collider with the given tag on each call, owned by the scene. It is parked high up
  // at x 900 and is a trigger, so it neither pushes anything nor gets in the bike's way.
  engine::Collider& part(const std::string& tag) {
    GameObject& o = scene().create(tag + " part");
    o.set_tag(tag);
    o.transform().set_position({900.0f, 80.0f, 0.0f});
    auto& c = o.add_component<engine::CircleCollider>();
    c.set_trigger(true);
    return c;
  }
  // Counts the events rather than asking whether one was logged, since the mine test has to tell
  // two failures from one. The name is fixed to level 1.
  int failed_events() {
    int n = 0;
    for (const auto& e : analytics->events()) n += e.name == "User_Failed_1";
    return n;
  }
};

TEST_F(TrackPropsTest, MineGoesOffForEveryPlayerColliderAlsoAfterTheFinishStraightToTheFailPanel) {
  enter_riding(1);
  GameObject& mine = build_piece("landmine");
  auto* script = mine.get_component<game::landmines>();
  ASSERT_NE(script, nullptr);
  ASSERT_FALSE(mine.child(0)->active_self()) << "the blast waits hidden";
  // Held as a Ref because the mine is destroyed during the test: the reference then turns false,
  // where a plain pointer would dangle.
  engine::Ref<GameObject> body = mine.child(1);

  script->on_trigger_enter(part("Ground"));
  // A failure is reported a frame after the contact, so a frame must pass before its absence means
  // anything.
  frames(1);
  EXPECT_FALSE(game::state::shared.bike.crash) << "only the player's parts set it off";
  EXPECT_EQ(failed_events(), 0);

  game::state::shared.rider.finish = true;  // over the line already: it still goes off
  // Both tags contain "Player", so each contact counts and two failures are logged.
  script->on_trigger_enter(part("PlayerWheel"));
  script->on_trigger_enter(part("Player"));
  EXPECT_TRUE(game::state::shared.bike.crash);
  EXPECT_TRUE(mine.child(0)->active_self());
  frames(1);
  EXPECT_EQ(failed_events(), 2) << "once for each collider with \"Player\" in its tag";
  EXPECT_TRUE(controller().LevelFailPanel->active_self());
  EXPECT_FALSE(controller().SaveMePanel->active_self()) << "no continue offer";
  EXPECT_FALSE(rider()->bonesCrackSC->is_playing()) << "no crash sounds";
  EXPECT_TRUE(scene().find("AudioSources")->child(1)->get_component<engine::AudioSource>()->is_playing());
  EXPECT_TRUE(body);
  // The body is still there one frame after the blast; 0.3 s takes the test past the quarter
  // second at which it is removed.
  seconds(0.3);
  EXPECT_FALSE(body) << "the mine itself is gone a quarter second after";
}

TEST_F(TrackPropsTest, ShipLandingSetsTheBikeFreeAndLowersTheGate) {
  enter_riding(1);
  GameObject& carrier = scene().create("carrier");
  game::state::shared.rider.playerBike->set_parent(&carrier, true);
  GameObject& landing = scene().create("landing");
  auto& trigger = landing.add_component<game::shipTrigger>();

  trigger.on_trigger_enter(part("Ground"));
  // The rider's part frees the bike only on entering, so a stay must leave it on the carrier.
  trigger.on_trigger_stay(part("Player"));
  EXPECT_EQ(bike_object()->parent(), &carrier) << "neither a stranger nor a rider staying";
  trigger.on_trigger_enter(part("Player"));
  EXPECT_EQ(bike_object()->parent(), nullptr);

  // The first landing already took the bike off, so it is put back to see the ship's own contact
  // free it.
  game::state::shared.rider.playerBike->set_parent(&carrier, true);
  engine::Collider& hull = part("ship");
  // The gate hangs under the hull's object because the script reaches its animation from the
  // collider it is given.
  GameObject& gate = scene().create("gate", &hull.game_object());
  auto& lower = gate.add_component<engine::anim::Animation>();
  // Switched off first, so that finding it enabled shows the trigger did it.
  lower.set_enabled(false);
  trigger.on_trigger_stay(hull);
  EXPECT_TRUE(lower.enabled());
  EXPECT_EQ(bike_object()->parent(), nullptr);
}

TEST_F(TrackPropsTest, SpinnersTurnADegreeAFrameAboutTheirOwnAxes) {
  enter(1);
  GameObject& wheel = scene().create("wheel");
  wheel.add_component<game::rotate>();
  GameObject& ramp = scene().create("ramp");
  // The 30 degree tilt sets the ramp's own up axis apart from the world's, so turning about the
  // wrong one would show.
  ramp.transform().set_local_euler_angles({0.0f, 0.0f, 30.0f});
  ramp.add_component<game::rotateRamp>();
  frames(10);
  EXPECT_NEAR(wheel.transform().local_euler_angles().z, 10.0f, 1e-3);
  // Tilted by 30 degrees about z, up becomes (-0.5, 0.866), and atan2(0.5, 0.866) gives 30 back. A
  // turn about the ramp's own up axis leaves this vector alone.
  const glm::vec3 up = ramp.transform().local_rotation() * glm::vec3(0, 1, 0);
  EXPECT_NEAR(glm::degrees(std::atan2(-up.x, up.y)), 30.0f, 1e-3) << "the ramp turns about its own up axis";
  // Taking the tilt off leaves only the spin. Ten degrees about y carries the x axis to (cos 10,
  // 0, -sin 10), hence the minus sign on z below.
  const glm::vec3 side = glm::inverse(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1))) *
                         (ramp.transform().local_rotation() * glm::vec3(1, 0, 0));
  EXPECT_NEAR(glm::degrees(std::atan2(-side.z, side.x)), 10.0f, 1e-2);
}

TEST_F(TrackPropsTest, VictoryObjectTakesItsPlaceWhileTheGameIsPaused) {
  enter_riding(1);
  GameObject& piece = build_piece("victory", {{"spot x", 5.0f}, {"spot y", 1.0f}});
  GameObject* podium = piece.find("victory object");
  ASSERT_NE(podium, nullptr);
  auto* place = podium->get_component<game::PlaceVictoryObject>();
  ASSERT_TRUE(place && place->posForRider);
  // Time is stopped before the podium is switched on, so only a wait in real time can ever move
  // it.
  runtime.time().time_scale = 0.0;
  podium->set_active(true);
  frames(3);
  EXPECT_NE(podium->transform().position(), place->posForRider->transform().position()) << "0.1 s of real time first";
  frames(5);
  EXPECT_EQ(podium->transform().position(), place->posForRider->transform().position());
  runtime.time().time_scale = 1.0;
}

// A star taken, then the signal, a fall and a continue: the star stays taken, out of reach and
// off the map. Without the signal every star is back.
TEST_F(TrackPropsTest, StarsTakenBeforeASignalStayTakenOverAContinue) {
  for (bool signal : {true, false}) {
    SCOPED_TRACE(signal ? "after a signal" : "no signal");
    // The shared state outlives the scene, so the star and the failure of the first pass would
    // otherwise carry into the second.
    game::state::shared.reset();
    enter_riding(1);
    GameObject* star1 = scene().find_with_tag("star1");
    ASSERT_NE(star1, nullptr);
    rider()->dispatch(*star1->get_component<engine::Collider>());
    if (signal) rider()->dispatch(*scene().find_with_tag("signal")->get_component<engine::Collider>());
    controller().LevelFail();
    frames(1);
    ASSERT_TRUE(engine::ui::click(scene(), "continue"));
    frames(3);

    auto* map = scene().find_component<game::CheckPointMap>();
    ASSERT_NE(map, nullptr);
    // The continue reloads the scene, so the star is looked up anew. The second argument lets the
    // search find inactive objects, which the star is after a signal.
    GameObject* again = scene().find_with_tag("star1", true);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->active_in_hierarchy(), !signal);
    EXPECT_EQ(map->MStar1->active_self(), !signal);
    // The second star was never taken, so it stays on the map in both passes.
    EXPECT_TRUE(map->Mstar2->active_self());
    EXPECT_EQ(game::state::shared.rider.Star, signal ? 1 : 0);
    EXPECT_NEAR(map->MPlayer->transform().position().x, bike()->body->position().x, 0.5f)
        << "the bike's marker follows";
    // Out of reach: a hidden star's volume is out of the physics world.
    EXPECT_EQ(again->get_component<engine::Collider>()->in_world(), !signal);
  }
}

}  // namespace
