// Level files: every shipped layout loads and is rideable on paper; broken files are refused with
// the file and the field named.
#include <gtest/gtest.h>

#include <string>

#include "game/level/level_layout.h"

using game::LevelLayout;

namespace {

TEST(LevelLayoutTest, EveryShippedLevelLoads) {
  for (int level = 1; level <= game::kLevelCount; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::string error;
    auto layout = game::load_level_file(game::level_file_path(level), &error);
    ASSERT_TRUE(layout) << error;
    EXPECT_EQ(layout->level, level);
    EXPECT_EQ(layout->mode, game::mode_of_level(level));
    EXPECT_EQ(layout->stars.size(), 3u) << "three stars to pick up on every course";
    EXPECT_FALSE(layout->checkpoints.empty());
    EXPECT_GT(layout->finish.x - layout->start.x, 100.0f);
  }
}

TEST(LevelLayoutTest, ModesFollowTheLevelNumber) {
  const std::pair<int, int> cases[] = {{1, 0}, {10, 0}, {11, 1}, {15, 1}, {16, 2}, {20, 2}, {21, 3}, {25, 3}};
  for (auto [level, mode] : cases) EXPECT_EQ(game::mode_of_level(level), mode) << level;
}

constexpr const char* kGood = R"({
  "level": 3, "mode": 0, "start": [0, 1], "finish": [50, 0],
  "ground": [[-10, 0], [20, 0], [30, 2], [80, 0]],
  "checkpoints": [[25, 0]], "stars": [[5, 2]],
  "pieces": [{"type": "fan", "position": [40, 0], "power": 3}]
})";

TEST(LevelLayoutTest, ParsesEveryField) {
  std::string error;
  auto layout = game::parse_level(kGood, "03.json", &error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->theme, "warehouse") << "the theme defaults to the mode's";
  EXPECT_EQ(layout->ground.size(), 4u);
  EXPECT_FLOAT_EQ(game::ground_height_at(*layout, 25.0f), 1.0f);
  ASSERT_EQ(layout->pieces.size(), 1u);
  EXPECT_EQ(layout->pieces[0].type, "fan");
  EXPECT_EQ(layout->pieces[0].params.value("power", 0), 3) << "a piece keeps its own parameters";
}

// Each bad file is refused with "<file>: <field>: ..." and no layout.
TEST(LevelLayoutTest, BadFilesNameTheFileAndField) {
  struct Case {
    const char* text;
    const char* field;
  };
  const Case cases[] = {
      {"{ not json", "(file)"},
      {"[1, 2]", "(file)"},
      {R"({"mode": 0})", "level"},
      {R"({"level": 3.5})", "level"},
      {R"({"level": 40, "mode": 3})", "level"},
      {R"({"level": 12, "mode": 0})", "mode"},
      {R"({"level": 3, "mode": 0, "finish": [50, 0]})", "start"},
      {R"({"level": 3, "mode": 0, "start": [0, "up"], "finish": [50, 0]})", "start[1]"},
      {R"({"level": 3, "mode": 0, "start": [0, 1], "finish": [50, 0], "ground": [[0, 0]]})", "ground"},
      {R"({"level": 3, "mode": 0, "start": [0, 1], "finish": [50, 0], "ground": [[-5, 0], [60, 0], [55, 0]]})",
       "ground[2]"},
      {R"({"level": 3, "mode": 0, "start": [0, -1], "finish": [50, 0], "ground": [[-5, 0], [60, 0]]})", "start"},
      {R"({"level": 3, "mode": 0, "start": [0, 1], "finish": [90, 0], "ground": [[-5, 0], [60, 0]]})", "finish"},
      {R"({"level": 3, "mode": 0, "start": [0, 1], "finish": [50, 0], "ground": [[-5, 0], [60, 0]],
           "checkpoints": [[55, 0]]})", "checkpoints[0]"},
      {R"({"level": 3, "mode": 0, "start": [0, 1], "finish": [50, 0], "ground": [[-5, 0], [60, 0]],
           "stars": [[1, 2], [2, 2], [3, 2], [4, 2]]})", "stars"},
      {R"({"level": 3, "mode": 0, "start": [0, 1], "finish": [50, 0], "ground": [[-5, 0], [60, 0]],
           "pieces": [{"position": [3, 0]}]})", "pieces[0].type"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(game::parse_level(c.text, "bad.json", &error)) << c.text;
    EXPECT_EQ(error.rfind(std::string("bad.json: ") + c.field + ": ", 0), 0u) << error;
  }
}

TEST(LevelLayoutTest, MissingFileAndOutOfRangeNumberGiveNothing) {
  std::string error;
  EXPECT_FALSE(game::load_level_file("/nonexistent/07.json", &error));
  EXPECT_NE(error.find("07.json"), std::string::npos);
  EXPECT_FALSE(game::load_level(0));
  EXPECT_FALSE(game::load_level(26));
}

}  // namespace
