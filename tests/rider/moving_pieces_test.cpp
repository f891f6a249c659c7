// The riders and the pieces that move: the pace chosen before, on and after a moving piece, and a
// small course of each moving piece ridden to its finish by the course rider (no delay, no error)
// and by the player model (a person's limits) on several seeds.
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/level/level_layout.h"
#include "tools/rider/course_run.h"
#include "tools/rider/pace.h"

namespace {

using rider::Mover;
using rider::Pace;

// A slow lift's deck from 40 to 50 m at floor height, waiting for the bike, its motion 3 s up.
Mover waiting_lift(double motion_s = 3.0) {
  // The near edge is 40 m now, at the start and at the end because this deck only rises, to 3 m.
  // The switch that sets it off is at 42 m, 2 m onto the deck.
  Mover m;
  m.carrier = true;
  m.near = m.start_near = m.end_near = 40.0f;
  m.far = m.end_far = 50.0f;
  m.end_top = 3.0f;
  m.volume_x = 42.0f;
  m.left_s = motion_s;
  return m;
}

// The motion has begun in both cases; `over` says whether the deck has also arrived, which decides
// between waiting on it and riding off.
Mover lift_under_bike(bool over) {
  Mover m = waiting_lift();
  m.started = m.under_bike = true;
  m.at_start = false;
  m.at_end = over;
  return m;
}

// A path from 60 to 68 m still swinging up into the line, `left_s` to go.
Mover swinging_path(double left_s, bool started = true) {
  // The switch at 48 m lies 12 m before the path. When `started` is false, left_s is the whole
  // motion still to come, and it only begins to run once the bike reaches that switch.
  Mover m;
  m.near = m.start_near = m.end_near = 60.0f;
  m.far = m.end_far = 68.0f;
  m.volume_x = 48.0f;
  m.started = started;
  m.at_start = !started;
  m.left_s = left_s;
  return m;
}

TEST(RiderPace, EachMovingPieceIsTakenAtItsOwnPace) {
  struct Case {
    const char* what;
    float x, v;
    std::vector<Mover> movers;
    Pace want;
  };
  // The deck has moved on to 45 to 55 m while its start stays at 40 m, so a bike at 36 m has a 5 m
  // gap where the deck used to wait. under_bike is left unset, unlike in lift_under_bike.
  Mover gone = waiting_lift();
  gone.started = true;
  gone.at_start = false;
  gone.near = 45.0f, gone.far = 55.0f;
  // The timed cases compare the bike's arrival with the end of the motion. At 35 m and 11 m/s it
  // trips the lift's switch after 0.64 s and would reach the deck's end at 50 m after 1.36 s: a
  // 0.4 s lift is up by 1.04 s, a 3 s one is not. For the path at 60 m, a bike at 52 m needs 0.73
  // s, longer than the 0.2 s left, but from 56 m it needs only 0.36 s against 0.6 s.
  const std::vector<Case> cases{
      {"nothing moves", 10.0f, 12.0f, {}, Pace::flat_out},
      {"a waiting lift far ahead", 0.0f, 11.0f, {waiting_lift()}, Pace::flat_out},
      {"a waiting lift close, too fast to stop on it", 35.0f, 11.0f, {waiting_lift()}, Pace::brake},
      {"a waiting lift, slow enough", 35.0f, 2.0f, {waiting_lift()}, Pace::flat_out},
      {"a quick lift, up before the bike is at its end", 35.0f, 11.0f, {waiting_lift(0.4)}, Pace::flat_out},
      {"carried, short of its place on the deck: creeps on", 44.0f, 0.1f, {lift_under_bike(false)}, Pace::flat_out},
      {"carried, at rest in its place", 47.5f, 0.1f, {lift_under_bike(false)}, Pace::brake},
      {"carried, at the deck's end", 48.5f, 0.1f, {lift_under_bike(false)}, Pace::brake},
      {"the lift has lined up", 46.0f, 0.1f, {lift_under_bike(true)}, Pace::flat_out},
      {"a lift that left without the bike", 36.0f, 6.0f, {gone}, Pace::brake},
      {"a path that is in place before the bike", 52.0f, 11.0f, {swinging_path(0.2)}, Pace::flat_out},
      {"a path the bike would reach too soon", 56.0f, 11.0f, {swinging_path(0.6)}, Pace::brake},
      {"a path that comes up when the bike passes its switch",
       30.0f,
       11.0f,
       {swinging_path(0.6, false)},
       Pace::flat_out},
      {"a path whose switch is too close to it",
       50.0f,
       11.0f,
       {[] {
         // With the switch moved to 58 m the bike has 2 m, or 0.18 s at 11 m/s, before a path that
         // needs 3 s.
         Mover m = swinging_path(3.0, false);
         m.volume_x = 58.0f;
         return m;
       }()},
       Pace::brake},
  };
  for (const Case& c : cases) EXPECT_EQ(rider::choose_pace({c.x, 0.7f}, {c.v, 0.0f}, c.movers), c.want) << c.what;
}

// A course of its own around one moving piece at x = 40: flat ground with the piece's pit or
// walls, and the finish past it.
struct Fixture {
  // Also becomes the test's name once its spaces are replaced, so two fixtures must not share one.
  const char* name;
  std::vector<game::TrackPiece> pieces;
  std::vector<glm::vec2> dips;  ///< the pit under the piece, if any
  float finish;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Fixture; without it a failure would print the parameter as raw bytes.
void PrintTo(const Fixture& f, std::ostream* os) { *os << f.name; }

// The ground is one line from x = -40 to 40 m past the finish, with the dips spliced in between,
// so they must be listed by rising x and begin and end at height 0. The moving stage gives (-40,
// 0), (40, 0), (40.3, -3), (61.7, -3), (62, 0), (120, 0).
game::LevelLayout course(const Fixture& f) {
  game::LevelLayout l;
  l.level = 2;
  l.mode = 0;
  l.theme = "warehouse";
  l.start = {0.0f, 1.0f};
  l.ground = {{-40.0f, 0.0f}};
  for (glm::vec2 p : f.dips) l.ground.push_back(p);
  l.ground.push_back({f.finish + 40.0f, 0.0f});
  l.finish = {f.finish, 0.0f};
  l.stars = {{8.0f, 1.2f}, {12.0f, 1.2f}, {16.0f, 1.2f}};
  l.pieces = f.pieces;
  return l;
}

// A braced list of name and number pairs turns into a JSON object, which lets each piece type take
// its own set of values.
game::TrackPiece piece(const char* type, glm::vec2 at, nlohmann::json values) {
  return game::TrackPiece{type, at, std::move(values)};
}

std::vector<Fixture> fixtures() {
  // Brings the bike back to floor level after a piece that leaves it higher, so `height` has to
  // match the level the piece ends at.
  const auto down = [](float x, float length, float height) {
    return piece("ramp", {x, 0.0f}, {{"length", length}, {"height", height}, {"down", 1.0f}});
  };
  // Positions follow from the piece's own sizes. The stage lift ends at 40 + 10 + 6 = 56 m, so its
  // ramp starts at 56.05 m and is as high as the rise, 1.2 m; the container lift ends at 1.2 + 1.5
  // = 2.7 m. Pits span the whole travel: the moving stage's runs to 40 + 10 + 12 = 62 m. Changing
  // a length or rise here means moving what comes after it.
  return {
      {"stage lift",
       {piece("stage lift", {40.0f, 0.0f}, {{"length", 10.0f}, {"rise", 1.2f}, {"ledge", 6.0f}}),
        down(56.05f, 6.0f, 1.2f)},
       {},
       75.0f},
      {"moving stage",
       {piece("moving stage", {40.0f, 0.0f}, {{"length", 10.0f}, {"travel", 12.0f}})},
       {{40.0f, 0.0f}, {40.3f, -3.0f}, {61.7f, -3.0f}, {62.0f, 0.0f}},
       80.0f},
      {"big moving stage",
       {piece("big moving stage", {40.0f, 0.0f}, {{"length", 12.0f}, {"travel x", 8.0f}, {"travel y", 2.0f}}),
        piece("ground", {60.05f, 2.0f}, {{"length", 10.0f}, {"thickness", 2.0f}}), down(70.0f, 6.0f, 2.0f)},
       {{40.0f, 0.0f}, {40.3f, -3.0f}, {59.7f, -3.0f}, {60.0f, 0.0f}},
       90.0f},
      {"container lift",
       {piece("ramp", {34.0f, 0.0f}, {{"length", 6.0f}, {"height", 1.2f}}),
        piece("container lift", {40.0f, 0.0f}, {{"length", 12.0f}, {"height", 1.2f}, {"rise", 1.5f}, {"ledge", 6.0f}}),
        down(58.05f, 10.0f, 2.7f)},
       {},
       85.0f},
      {"stage stairs",
       {piece("stage stairs", {40.0f, 0.0f}, {{"length", 6.0f}, {"height", 1.8f}, {"stage", 6.0f}}),
        down(52.0f, 8.0f, 1.8f)},
       {},
       75.0f},
      {"straight path",
       {piece("straight path", {40.0f, 0.0f}, {{"length", 8.0f}, {"lead", 12.0f}})},
       {{40.0f, 0.0f}, {40.5f, -4.0f}, {47.5f, -4.0f}, {48.0f, 0.0f}},
       70.0f},
      {"ship",
       {piece("ship", {40.0f, 0.0f}, {{"gap", 26.0f}, {"deck", 9.0f}})},
       {{40.0f, 0.0f}, {40.5f, -6.0f}, {65.5f, -6.0f}, {66.0f, 0.0f}},
       100.0f},
      {"rising path",
       {piece("rising path", {40.0f, 0.0f}, {{"length", 8.0f}, {"depth", 2.5f}, {"lead", 12.0f}})},
       {{40.0f, 0.0f}, {40.5f, -3.5f}, {47.5f, -3.5f}, {48.0f, 0.0f}},
       70.0f},
  };
}

class MovingPieceRide : public ::testing::TestWithParam<Fixture> {};

// The course rider goes first: if it fails, the piece itself may be impassable, whereas a failure
// of the player model alone points to a piece that is too hard for a person.
TEST_P(MovingPieceRide, BothRidersReachTheFinish) {
  const game::LevelLayout layout = course(GetParam());
  rider::CourseRunner runner;
  const rider::RunResult bot = runner.run(layout, 0, 1, rider::Limits{0.0, 0.0, 0.0});
  EXPECT_EQ(bot.end, "finish") << "the course rider, at x = " << bot.reached_x;
  // Six runs with at least four finishes leave room for a person's mistakes. The loop below only
  // gathers how and where the others ended, for the failure message.
  const rider::Odds people = runner.odds(layout, 0, 6);
  std::string ends;
  for (const rider::RunResult& r : people.runs)
    if (!r.finished) ends += " " + r.end + " at x = " + std::to_string(static_cast<int>(r.reached_x)) + ";";
  EXPECT_GE(people.finishes(), 4) << "the player model's other runs:" << ends;
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so "big moving
// stage" is registered as big_moving_stage.
INSTANTIATE_TEST_SUITE_P(Pieces, MovingPieceRide, ::testing::ValuesIn(fixtures()),
                         [](const ::testing::TestParamInfo<Fixture>& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == ' ') c = '_';
                           return n;
                         });

}  // namespace
