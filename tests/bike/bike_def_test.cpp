// The bike files: the five shipped machines load and differ, and every kind of bad file is
// refused with a message that names the file and the field.
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "game/bike/bike_def.h"

namespace {

using nlohmann::json;

// Feeds bike JSON to the loader and the parser and checks the returned definition together with
// the logged message. read_text supplies a shipped file as a known good document; a case alters
// one field of a copy, dumps it to text and parses it under a made-up file name. A refusal shows
// as an empty result plus a log line, so last_error picks up that line and empties the log before
// the next case.
std::string read_text(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The first error logged since the last call.
std::string last_error() {
  std::string out;
  for (const auto& e : engine::log::kept())
    if (e.level == engine::log::Level::error && out.empty()) out = e.text;
  engine::log::clear_kept();
  return out;
}

struct BikeDefTest : ::testing::Test {
  void SetUp() override {
    // The refusals here are provoked, so their errors are kept for reading but not echoed.
    // Clearing drops lines left by earlier tests, which last_error would otherwise return first.
    engine::log::set_echo(false);
    engine::log::clear_kept();
  }
  void TearDown() override { engine::log::set_echo(true); }
};

TEST_F(BikeDefTest, ShippedBikesLoadAndAreDistinctMachines) {
  // Sets drop duplicates, so five entries at the end mean five different values.
  std::set<std::string> names, frames;
  std::set<float> speeds, masses;
  for (int i = 0; i < game::kBikeCount; ++i) {
    auto def = game::load_bike_file(game::bike_file_path(i));
    ASSERT_TRUE(def) << "bike " << i << ": " << last_error();
    names.insert(def->name);
    const glm::vec4 c = def->look.frame;
    frames.insert(std::to_string(c.r) + std::to_string(c.g) + std::to_string(c.b));
    speeds.insert(def->speed);
    masses.insert(def->frame_mass + def->rider_mass + 2.0f * def->wheel_mass);
  }
  EXPECT_EQ(names.size(), 5u);
  EXPECT_EQ(frames.size(), 5u);
  EXPECT_EQ(speeds.size(), 5u);
  EXPECT_EQ(masses.size(), 5u);
  // The second bike is the one the free-bike offer names.
  EXPECT_EQ(game::load_bike(1).name, "V-AVOZI 200CC");
  EXPECT_TRUE(last_error().empty());
}

TEST_F(BikeDefTest, EveryBoundItselfIsAccepted) {
  // A file may sit exactly on a bound: 0.1 written in JSON is the float bound 0.1f.
  const json good = json::parse(read_text(game::bike_file_path(0)));
  // Several bounds have no exact float: 0.1f is about 0.1000000015, so a double 0.1 compared with
  // it unrounded would fall below the minimum and be refused.
  const std::pair<const char*, double> bounds[] = {
      {"/frame/mass", 0.1},   {"/frame/mass", 1000.0},        {"/frame/inertia", 0.01}, {"/frame/height", 0.05},
      {"/wheels/mass", 0.05}, {"/suspension/spring_hz", 0.1}, {"/rider/scale", 0.3},    {"/rider/mass", 0.5},
  };
  for (const auto& [pointer, value] : bounds) {
    json doc = good;
    doc[json::json_pointer(pointer)] = value;
    EXPECT_TRUE(game::parse_bike(doc.dump(), "bikeX.json")) << pointer << " = " << value << ": " << last_error();
  }
}

TEST_F(BikeDefTest, BadFieldsAreRefusedNamingFileAndField) {
  const json good = json::parse(read_text(game::bike_file_path(0)));
  struct Case {
    const char* pointer;   // field to change
    json value;            // new value; null removes the field
    const char* expected;  // text the error must hold after "file: "
  };
  // 1e300 is too large for a float. 1.8446744073709552e19 is 2^64, one past the largest unsigned
  // 64-bit integer, and is refused as a whole number; 18446744073709551615 fits that type and
  // fails on range instead. The wheels.base case breaks a rule between fields, not a bound of its
  // own.
  const Case cases[] = {
      {"/speed", nullptr, "speed: missing"},
      {"/speed", "fast", "speed: must be a number"},
      {"/speed", 200, "speed: must be between 0 and 94"},
      {"/lives", 1.5, "lives: must be a whole number"},
      {"/name", "", "name: must be a non-empty string"},
      {"/look/frame", "red", "look.frame: must be a colour"},
      {"/look/rim", "#12345G", "look.rim: must be a colour"},
      {"/frame", 3, "frame: must be an object"},
      {"/frame/mass", -1, "frame.mass: must be between"},
      {"/frame/mass", 1e300, "frame.mass: must be between"},
      {"/price", 1.8446744073709552e19, "price: must be a whole number"},
      {"/price", json(18446744073709551615ull), "price: must be between"},
      {"/frame/center_of_mass", json::array({0.1, 0.2, 0.3}), "frame.center_of_mass: must be a list of 2 numbers"},
      {"/wheels", nullptr, "wheels: missing"},
      {"/wheels/base", 0.55, "wheels.base: must be longer than the two wheel radii"},
      {"/suspension/spring_hz", 0, "suspension.spring_hz: must be between"},
      {"/rider/lean_backward", json::array({1, 2}), "rider.lean_backward: must be a list of 3 numbers"},
      {"/rider/lean_forward", json::array({0, "x", 0}), "rider.lean_forward: entries must be numbers"},
  };
  for (const Case& c : cases) {
    json doc = good;
    const json::json_pointer p(c.pointer);
    // Erasing goes through the parent object; for "/speed" the parent is the document root.
    if (c.value.is_null()) doc[p.parent_pointer()].erase(p.back());
    else doc[p] = c.value;
    EXPECT_FALSE(game::parse_bike(doc.dump(), "bikeX.json")) << c.pointer;
    // Read once and stored, because last_error empties the log and a second call would return
    // nothing.
    const std::string err = last_error();
    // rfind with start 0 can match at the front only, which makes it a starts-with test.
    EXPECT_EQ(err.rfind("bikeX.json: ", 0), 0u) << err;
    EXPECT_NE(err.find(c.expected), std::string::npos) << c.pointer << " gave: " << err;
  }
}

TEST_F(BikeDefTest, UnreadableFilesAreRefusedAndTheGameFallsBack) {
  EXPECT_FALSE(game::parse_bike("{\"speed\": 60,", "broken.json"));
  EXPECT_NE(last_error().find("broken.json: not valid JSON"), std::string::npos);
  // Valid JSON of the wrong shape: it has to pass the syntax check and fail on the top level.
  EXPECT_FALSE(game::parse_bike("[1, 2]", "list.json"));
  EXPECT_NE(last_error().find("list.json: the top level must be an object"), std::string::npos);
  EXPECT_FALSE(game::load_bike_file("/nonexistent/bike9.json"));
  EXPECT_NE(last_error().find("bike9.json: cannot be read"), std::string::npos);

  // An index out of range gets the built-in bike, with a line saying so.
  const game::BikeDef fallback = game::load_bike(7);
  EXPECT_EQ(fallback.name, game::default_bike().name);
  EXPECT_NE(last_error().find("bike 7 does not exist"), std::string::npos);
}

TEST_F(BikeDefTest, UnknownFieldsWarnButLoad) {
  json doc = json::parse(read_text(game::bike_file_path(2)));
  doc["frame"]["colour"] = "#FFFFFF";
  auto def = game::parse_bike(doc.dump(), "bike2.json");
  ASSERT_TRUE(def);
  bool warned = false;
  // last_error looks at errors and skips warnings, so the kept lines are searched here.
  for (const auto& e : engine::log::kept())
    warned |= e.level == engine::log::Level::warning &&
              e.text.find("bike2.json: frame.colour: unknown field") != std::string::npos;
  EXPECT_TRUE(warned);
}

}  // namespace
