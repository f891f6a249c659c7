// The rider body's dispatch table in the real level scene: each row by the tag that enters, the
// order of the rows where it matters (finish after a crash, a crash after the finish), and one
// dispatch per collider however many of the rider's colliders it touches.
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/physics/colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh_renderer.h"
#include "game/camera/smooth_follow.h"
#include "game/track/checkpoint.h"
#include "tests/level/level_fixture.h"

using game::Checkpoint;
using game::Motorcycle_Controller;
using game::SmoothFollow;

using namespace level_test;
using engine::GameObject;
using engine::anim::Animator;

namespace {

// Each test begins in a running ride on level 2 and hands colliders straight to the rider's
// on_trigger_enter, so a row is reached without steering the bike into anything. Most tests build
// tagged pieces for this, while the signal, star and start light rows use the level's own objects,
// because those rows act on their children, position or material. The checks read the crash flag,
// the shared rider state, the controller's panels and the touched object's components. A crash or
// a finish changes what later touches do, so a test that needs a clean ride calls enter_riding
// again.
class BodyTriggerTest : public ::testing::Test, public LevelFixture {
 public:
  void SetUp() override { enter_riding(2); }

  /// A track object tagged `tag` with a trigger box (or circle) collider.
  engine::Collider& piece(const std::string& tag, GameObject* parent = nullptr, bool box = true) {
    GameObject& o = scene().create(tag + " piece", parent);
    o.set_tag(tag);
    o.transform().set_position({500.0f, 50.0f, 0.0f});
    engine::Collider* c = nullptr;
    // The shape matters as well as the tag: a box tagged "pipe" is harmless, while a circle with
    // the same tag is a crash.
    if (box) c = &o.add_component<engine::BoxCollider>();
    else c = &o.add_component<engine::CircleCollider>();
    c->set_trigger(true);
    return *c;
  }
  // The dispatch runs inside this call, so flags can be checked on the next line. Effects that
  // need the scene to move on, such as panels, clips and removed objects, need frames stepped
  // first.
  void touch(engine::Collider& c) { rider()->on_trigger_enter(c); }
  // Steps the scene 0.15 s before looking, because the panel opens a moment after the touch.
  // Checks placed after this call therefore see a later state of the ride.
  bool offer_opens() {
    seconds(0.15);
    return controller().SaveMePanel->active_self();
  }
};

TEST_F(BodyTriggerTest, HarmlessTagsChangeNothing) {
  // All five touches share one ride and are checked once at the end, so a failure here does not
  // say which tag caused it.
  for (const char* tag : {"fan", "fan2", "nos", "Checkpoint"}) touch(piece(tag));
  touch(piece("pipe"));  // a pipe's box-shaped mouth
  EXPECT_FALSE(Motorcycle_Controller::crash);
  EXPECT_FALSE(offer_opens());
}

TEST_F(BodyTriggerTest, AnyOtherTagIsACrashThatOpensTheOffer) {
  for (const char* tag : {"Ground", "pipe"}) {
    SCOPED_TRACE(tag);
    // Without a fresh ride, the crash left by "Ground" would already satisfy the checks for
    // "pipe".
    enter_riding(2);
    touch(piece(tag, nullptr, /*box=*/false));
    EXPECT_TRUE(Motorcycle_Controller::crash);
    EXPECT_TRUE(rider()->bonesCrackSC->is_playing());
    EXPECT_TRUE(rider()->hitSC->is_playing());
    EXPECT_TRUE(rider()->oohCrowdSC->is_playing());
    EXPECT_TRUE(offer_opens());
    EXPECT_FALSE(game::state::shared.rider.finish);
  }
}

TEST_F(BodyTriggerTest, RowOrderDecidesFinishCrashAndWater) {
  // The finish after a crash wins nothing.
  touch(piece("Ground"));
  // No enter_riding comes between the two touches, so the crash still stands when the finish row
  // is tried.
  touch(piece("Finish"));
  EXPECT_FALSE(game::state::shared.rider.finish);

  // A crash after the finish is recorded but offers no continue.
  enter_riding(2);
  touch(piece("Finish"));
  EXPECT_TRUE(game::state::shared.rider.finish);
  touch(piece("Ground"));
  EXPECT_TRUE(Motorcycle_Controller::crash);
  EXPECT_FALSE(offer_opens());

  // Water offers the continue without a crash; the bike stays in control.
  enter_riding(2);
  touch(piece("water"));
  EXPECT_FALSE(Motorcycle_Controller::crash);
  EXPECT_TRUE(Motorcycle_Controller::isControllable);
  EXPECT_TRUE(offer_opens());
}

TEST_F(BodyTriggerTest, SignalRecordsTheCheckpointAndSwitchesItsLamps) {
  GameObject* signal = scene().find_with_tag("signal");
  ASSERT_NE(signal, nullptr);
  touch(*signal->get_component<engine::Collider>());
  EXPECT_TRUE(GamePlayDesign::isCheckPointCollected);
  // The signal's own position is recorded unchanged. The one unit step back belongs to the later
  // start from the checkpoint, not to this row.
  EXPECT_EQ(GamePlayDesign::checkPointsPosition, signal->transform().position());
  // The lamps are found by child index, so reordering the signal's children breaks both the row
  // and these checks.
  EXPECT_TRUE(signal->child(2)->active_self());
  EXPECT_FALSE(signal->child(1)->active_self());
  frames(2);
  auto* notice = controller().HUD->child(8)->get_component<Animator>();
  EXPECT_EQ(notice->current_clip(), "pop") << "the HUD's checkpoint notice plays";
  EXPECT_FALSE(Motorcycle_Controller::crash);
}

TEST_F(BodyTriggerTest, StarIsPickedUpOnceWhateverPartOfTheRiderTouchesIt) {
  GameObject* star = scene().find_with_tag("star2");
  ASSERT_NE(star, nullptr);
  // Read before the touch, because the star is gone one frame after it.
  const glm::vec3 at = star->transform().position();
  engine::Collider& c = *star->get_component<engine::Collider>();
  touch(c);
  // No frame has run since the first touch, so the star and its collider are still there to be
  // touched again. The count of 1 below shows that the second touch is ignored.
  touch(c);  // a second collider of the rider inside the same star
  EXPECT_EQ(game::state::shared.rider.Star, 1);
  // The slots count from zero, so "star2" marks slot 1 and leaves the other two alone.
  EXPECT_EQ(GamePlayDesign::isStar, (std::array<bool, 3>{false, true, false}));
  EXPECT_EQ(scene().find("CoinSmoke")->transform().position(), at);
  EXPECT_TRUE(scene().find("AudioSources")->child(0)->get_component<engine::AudioSource>()->is_playing());
  frames(1);
  EXPECT_EQ(scene().find_with_tag("star2"), nullptr) << "the star is gone";
}

TEST_F(BodyTriggerTest, StartLightAndCameraRows) {
  GameObject* light = scene().find_with_tag("greenlight");
  ASSERT_NE(light, nullptr);
  touch(*light->get_component<engine::Collider>());
  EXPECT_EQ(light->get_component<engine::MeshRenderer>()->shared_material(), controller().SignalLightGreen);
  touch(piece("Change camera"));
  EXPECT_EQ(controller().mainCam->get_component<SmoothFollow>()->heightDamping, 1.0f);
}

// The switch rows: each looks for the animator in one place (the object, its parents, its
// children, or the parent itself); the fixture puts an animator only there.
TEST_F(BodyTriggerTest, SwitchRowsStartTheirAnimators) {
  enum class Where { own, up, down, parent };
  struct Row {
    const char* tag;
    Where where;
    // True where the row switches its own collider off after firing, so that it cannot fire again.
    bool fires_once;
  };
  const Row rows[] = {{"stage up trigger", Where::up, false},     {"sea saw trigger", Where::up, false},
                      {"straight path", Where::up, true},         {"straight trigger child", Where::down, false},
                      {"stage stairs", Where::up, false},         {"moving stage", Where::up, false},
                      {"big moving stage", Where::parent, false}, {"circle plank", Where::own, false},
                      {"plank drop", Where::own, false},          {"container up", Where::up, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tag);
    // The chain is holder, middle, piece, below. For Where::up the animator sits on holder, two
    // levels above the piece, so a row that looked only at the direct parent would miss it.
    GameObject& holder = scene().create("holder");
    GameObject& middle = scene().create("middle", &holder);
    engine::Collider& c = piece(r.tag, &middle);
    GameObject& below = scene().create("below", &c.game_object());
    GameObject& home = r.where == Where::own      ? c.game_object()
                       : r.where == Where::down   ? below
                       : r.where == Where::parent ? middle
                                                  : holder;
    auto& animator = home.add_component<Animator>();
    // Starts switched off, so finding it enabled afterwards proves that the touch did it.
    animator.set_enabled(false);
    touch(c);
    EXPECT_TRUE(animator.enabled());
    EXPECT_EQ(c.enabled(), !r.fires_once);
    EXPECT_FALSE(Motorcycle_Controller::crash);
  }
}

TEST_F(BodyTriggerTest, ShipCarriesTheBikeAndSetsItDown) {
  Motorcycle_Controller* moto = bike();
  // Kept before boarding, which sets the speed to 0; the last check expects exactly this value
  // back.
  const float speed = moto->speed;
  GameObject& ship = scene().create("ship");
  // The deck is a child of the ship, and the bike must end up under the ship itself, not under the
  // deck.
  engine::Collider& deck = piece("ship move", &ship);
  ship.add_component<Animator>().set_enabled(false);
  touch(deck);
  EXPECT_EQ(bike_object()->parent(), &ship);
  EXPECT_EQ(moto->speed, 0.0f);
  EXPECT_FALSE(deck.enabled());
  EXPECT_TRUE(ship.get_component<Animator>()->enabled());

  // This piece has no link to the ship that carries the bike, so setting down depends only on the
  // tag.
  touch(piece("ship"));
  EXPECT_EQ(bike_object()->parent(), nullptr);
  EXPECT_EQ(moto->speed, speed);
}

TEST_F(BodyTriggerTest, HurdleFlysApart) {
  engine::Collider& hurdle = piece("hurdle break");
  std::vector<engine::Rigidbody*> parts;
  for (int i = 0; i < 3; ++i) {
    GameObject& part = scene().create("plank", &hurdle.game_object());
    // The planks stand at heights 0, 2 and 4, which gives the height comparison below something to
    // tell apart.
    part.transform().set_local_position({0.0f, static_cast<float>(i) * 2.0f, 0.0f});
    part.add_component<engine::BoxCollider>();
    parts.push_back(&part.add_component<engine::Rigidbody>());
  }
  frames(1);
  touch(hurdle);
  frames(1);
  for (auto* p : parts) EXPECT_GT(p->velocity().x, 0.0f);
  // Only the planks at heights 4 and 2 are compared for upward speed; the lowest is checked only
  // for flying forward.
  EXPECT_GT(parts[2]->velocity().y, parts[1]->velocity().y) << "the top plank goes highest";
  EXPECT_FALSE(Motorcycle_Controller::crash);
}

}  // namespace
