// Level files: every shipped layout loads and is rideable on paper; broken files are refused with
// the file and the field named.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "game/level/level_layout.h"
#include "game/track/piece_kinds.h"
#include "game/track/pieces/register.h"

using game::LevelLayout;

namespace {

// Walks levels 1 to kLevelCount through the same file loader the error tests use. The trace puts
// the level number on every failure, and the fatal check on the layout ends the test at the first
// file that does not load, since the checks after it dereference the result.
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

// The cases are the two ends of each mode's run of levels: 1 to 10 is mode 0, 11 to 15 mode 1, 16
// to 20 mode 2, 21 to 25 mode 3. A boundary moved by one level fails here.
TEST(LevelLayoutTest, ModesFollowTheLevelNumber) {
  const std::pair<int, int> cases[] = {{1, 0}, {10, 0}, {11, 1}, {15, 1}, {16, 2}, {20, 2}, {21, 3}, {25, 3}};
  for (auto [level, mode] : cases) EXPECT_EQ(game::mode_of_level(level), mode) << level;
}

// The valid course that the tests below edit. The bad-file cases find their text in it character
// for character, so a change of spacing, field order or the line break before "pieces" must be
// made in those cases too.
constexpr const char* kGood = R"({
  "level": 3, "mode": 0, "theme": "warehouse", "start": [0, 1], "finish": [50, 0],
  "ground": [[-10, 0], [20, 0], [30, 2], [80, 0]],
  "checkpoints": [[25, 0]], "stars": [[5, 2], [10, 2], [15, 2]],
  "pieces": [{"type": "fan", "position": [40, 0], "width": 4}]
})";

TEST(LevelLayoutTest, ParsesEveryField) {
  std::string error;
  auto layout = game::parse_level(kGood, "03.json", &error);
  ASSERT_TRUE(layout) << error;
  EXPECT_EQ(layout->theme, "warehouse");
  EXPECT_EQ(layout->ground.size(), 4u);
  // x = 25 is half way between the ground points (20, 0) and (30, 2), so the height is 0 + 2 * 5 /
  // 10 = 1.
  EXPECT_FLOAT_EQ(game::ground_height_at(*layout, 25.0f), 1.0f);
  ASSERT_EQ(layout->pieces.size(), 1u);
  EXPECT_EQ(layout->pieces[0].type, "fan");
  EXPECT_EQ(layout->pieces[0].params.value("width", 0), 4) << "a piece keeps its own parameters";
}

// Each bad file is refused with "<file>: <field>: ..." and no layout.
TEST(LevelLayoutTest, BadFilesNameTheFileAndField) {
  // The good file with its text from `from` replaced by `to`.
  const std::string good = kGood;
  // Each call starts from a fresh copy, so edits never pile up from case to case, and only the
  // first match is replaced. Text that is not found fails the test by itself, so a case cannot
  // quietly run on the unedited course.
  auto with = [&](std::string_view from, std::string_view to) {
    std::string text = good;
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  // Must equal the piece in kGood exactly, as the cases below search for it.
  const std::string fan = R"({"type": "fan", "position": [40, 0], "width": 4})";
  // Each row pairs a broken text with the field its error must name. Positions are judged against
  // the rest of the course: a finish at 90 lies past the last ground point at 80, a checkpoint at
  // 55 past the finish at 50, and a ground point at 10 behind the one at 20. Pieces added after
  // the fan are reported at index 1.
  const std::string cases_text[][2] = {
      {"{ not json", "(file)"},
      {"[1, 2]", "(file)"},
      {with(R"("level": 3, )", ""), "level"},
      {with(R"("level": 3)", R"("level": 3.5)"), "level"},
      {with(R"("level": 3, "mode": 0)", R"("level": 40, "mode": 3)"), "level"},
      {with(R"("mode": 0)", R"("mode": 1)"), "mode"},
      {with(R"("theme": "warehouse", )", ""), "theme"},
      {with(R"("warehouse")", "7"), "theme"},
      {with(R"("warehouse")", R"("miami")"), "theme"},
      {with(R"("start": [0, 1], )", ""), "start"},
      {with(R"("start": [0, 1])", R"("start": [0, "up"])"), "start[1]"},
      {with(R"("start": [0, 1])", R"("start": [0, -1])"), "start"},
      {with(R"(, "finish": [50, 0])", ""), "finish"},
      {with(R"("finish": [50, 0])", R"("finish": [90, 0])"), "finish"},
      {with(R"([[-10, 0], [20, 0], [30, 2], [80, 0]])", "[[0, 0]]"), "ground"},
      {with(R"([30, 2])", "[10, 2]"), "ground[2]"},
      {with(R"([30, 2])", "[30, 1e9]"), "ground[2][1]"},
      {with("[[25, 0]]", "[[55, 0]]"), "checkpoints[0]"},
      {with(R"(, "stars": [[5, 2], [10, 2], [15, 2]])", ""), "stars"},
      {with("[[5, 2], [10, 2], [15, 2]]", "[[5, 2], [10, 2]]"), "stars"},
      {with("[[5, 2], [10, 2], [15, 2]]", "[[5, 2], [10, 2], [15, 2], [16, 2]]"), "stars"},
      {with("[15, 2]", "[95, 2]"), "stars[2]"},
      {with(R"(,
  "pieces": [)" +
                fan + "]",
            ""),
       "pieces"},
      {with(R"("pieces": [)" + fan + "]", R"("pieces": {})"), "pieces"},
      {with(fan, "3"), "pieces[0]"},
      {with(fan, fan + R"(, {"position": [3, 0]})"), "pieces[1].type"},
      {with(fan, fan + R"(, {"type": 5, "position": [3, 0]})"), "pieces[1].type"},
      {with(fan, fan + R"(, {"type": "trampoline", "position": [3, 0]})"), "pieces[1].type"},
      {with(fan, R"({"type": "fan"})"), "pieces[0].position"},
      {with(fan, R"({"type": "fan", "position": [40]})"), "pieces[0].position"},
      {with(fan, R"({"type": "fan", "position": [40, 0], "power": 3})"), "pieces[0].power"},
      {with(fan, R"({"type": "fan", "position": [40, 0], "width": "wide"})"), "pieces[0].width"},
      {with(fan, R"({"type": "fan", "position": [40, 0], "width": 40})"), "pieces[0].width"},
      {with(fan, R"({"type": "fan", "position": [40, 0], "width": 0.5})"), "pieces[0].width"},
      {with(fan, R"({"type": "bridge", "position": [40, 0], "sections": 2.5})"), "pieces[0].sections"},
      {with(fan, R"({"type": "ramp", "position": [40, 0], "down": 2})"), "pieces[0].down"},
  };
  for (const auto& [text, field] : cases_text) {
    std::string error;
    EXPECT_FALSE(game::parse_level(text, "bad.json", &error)) << text;
    // rfind from position 0 can match only at the very start, so the message has to begin with
    // this prefix. The closing colon keeps "ground[2]" from passing for "ground[2][1]".
    EXPECT_EQ(error.rfind("bad.json: " + field + ": ", 0), 0u) << error << "\n  for " << text;
  }
}
TEST(LevelLayoutTest, MissingFileAndOutOfRangeNumberGiveNothing) {
  std::string error;
  EXPECT_FALSE(game::load_level_file("/nonexistent/07.json", &error));
  EXPECT_NE(error.find("07.json"), std::string::npos);
  // 0 and 26 are the numbers just outside levels 1 to 25.
  EXPECT_FALSE(game::load_level(0));
  EXPECT_FALSE(game::load_level(26));
}

}  // namespace

namespace {

// The loader's table of piece types and the builders are the same list, and each type's
// parameters accept their whole declared range, its ends written as the level notes print them.
TEST(LevelLayoutTest, EveryBuiltPieceTypeHasItsParametersChecked) {
  int count = 0;
  const char* const* names = game::track::piece_type_names(&count);
  // Equal counts, with every builder name found in the loader's table, leave no room for a type
  // known to one side only, provided no name is listed twice.
  ASSERT_EQ(static_cast<std::size_t>(count), game::piece_kinds().size());
  for (int i = 0; i < count; ++i) EXPECT_NE(game::find_piece_kind(names[i]), nullptr) << names[i];
  for (const game::PieceKind& kind : game::piece_kinds()) {
    // Each pass picks one member for all of a kind's parameters: all at their low ends, then all
    // high, then all at their fallbacks.
    for (const auto pick : {&game::PieceParam::lo, &game::PieceParam::hi, &game::PieceParam::fallback}) {
      nlohmann::json piece = {{"type", kind.type}, {"position", {40, 0}}};
      for (const game::PieceParam& p : kind.params) {
        char text[32];
        // %g keeps six significant digits, so a float 0.1, which widens to 0.100000001..., is
        // written as 0.1. The parser must accept that rounded text even where it falls a hair
        // outside the stored float limit.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(p.*pick));
        piece[p.key] = nlohmann::json::parse(text);
      }
      nlohmann::json doc = nlohmann::json::parse(kGood);
      doc["pieces"] = nlohmann::json::array({piece});
      std::string error;
      EXPECT_TRUE(game::parse_level(doc.dump(), "edge.json", &error)) << error;
    }
  }
}

}  // namespace
