// The headless runner and the store tool, driven in-process as a shell would drive the binary.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/cli/options.h"
#include "app/runner/expect.h"
#include "app/runner/headless.h"
#include "app/runner/script.h"
#include "app/store_tool/store_tool.h"
#include "engine/core/log.h"
#include "engine/store/store.h"
#include "tests/app/app_run_fixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Drives the headless runner with small JSON scripts and checks its exit code, stderr and report,
// then tests the parts around it on their own: the script parser, the matcher behind expectations,
// the store commands and the option parser. The runner tests go through run(), which writes the
// steps to a file and passes its path to run_app, so err and report hold the latest run only.
// Unlike the rides, run() keeps the data folder, so a test can fill the store first. The other
// tests need no scene and call their functions directly.
class RunnerTest : public app_test::AppRunFixture {
 protected:
  /// Runs `steps` headless; the report is read back from its file.
  int run(const json& steps, const std::vector<std::string>& extra = {}) {
    // The unnamed stream is closed at the end of this statement, so the script is completely on
    // disk before the runner opens it.
    std::ofstream(dir / "script.json") << steps.dump();
    std::vector<std::string> args = {"--headless",
                                     "--data-dir",
                                     (dir / "data").string(),
                                     "--script",
                                     (dir / "script.json").string(),
                                     "--report",
                                     (dir / "report.json").string()};
    // Extra flags, such as a frame rate or a start scene, go after the fixed ones.
    args.insert(args.end(), extra.begin(), extra.end());
    return run_app(args, app::run_headless);
  }
};

TEST_F(RunnerTest, RunsStepsAndReports) {
  // The splash fills its bar for 101 frames, then the menu.
  ASSERT_EQ(
      run(json::parse(R"([{"frames": 2}, {"wait": 2.0}, {"expect": {"scene": "MainMenu", "keys": {"none": null}}}])")),
      0)
      << err;
  EXPECT_EQ(report["scene"]["name"], "MainMenu");
  EXPECT_EQ(report["scene"]["index"], 1);
  // 2 frames, then 2.0 s at 60 frames a second, which is 120 more; the expect step adds none.
  EXPECT_EQ(report["frames"], 122);
  EXPECT_NEAR(report["game_time"].get<double>(), 122 / 60.0, 1e-9);
  EXPECT_TRUE(report["store"].is_object());
  EXPECT_TRUE(report["analytics"].is_array());
}

TEST_F(RunnerTest, ReportsStoredKeysAndTheFpsSetsTheFrameTime) {
  {
    // The block closes this store before the runner opens the same folder.
    auto store = engine::Store::open(dir / "data");
    store->set_int("TotalCoins", 300);
    store->set_string("Languange", "English");
  }
  // The stored 300 equals the upper limit, so the range must include its ends.
  ASSERT_EQ(run(json::parse(R"([{"wait": 1}, {"expect": {"keys": {"TotalCoins": {"min": 100, "max": 300}}}}])"),
                {"--fps", "30", "--scene", "scene2"}),
            0)
      << err;
  // One second of waiting is 30 frames at --fps 30; at 60 frames a second it would be 60.
  EXPECT_EQ(report["frames"], 30);
  EXPECT_EQ(report["scene"]["name"], "scene2");
  EXPECT_EQ(report["store"]["TotalCoins"], 300);
  EXPECT_EQ(report["store"]["Languange"], "English");
}

// Steps are counted from 0, so the ad step, second in the list, is step 1. The script itself is
// well formed and the step fails only when it runs, hence exit code 1.
TEST_F(RunnerTest, AnsweringAnAdWhenNoneIsShownFailsTheStep) {
  EXPECT_EQ(run(json::parse(R"([{"frames": 1}, {"ad": "complete"}])")), 1);
  EXPECT_NE(err.find("step 1: no rewarded video is waiting"), std::string::npos) << err;
}

TEST_F(RunnerTest, AFailedExpectationExitsOneNamingStepExpectedAndActual) {
  EXPECT_EQ(run(json::parse(R"([{"frames": 1}, {"expect": {"keys": {"TotalCoins": 5}}}])")), 1);
  EXPECT_NE(err.find("step 1"), std::string::npos) << err;
  EXPECT_NE(err.find("keys.TotalCoins"), std::string::npos) << err;
  EXPECT_NE(err.find("5"), std::string::npos) << err;
  // TotalCoins was never stored in this fresh data folder, and a key that is not there is reported
  // as null.
  EXPECT_NE(err.find("null"), std::string::npos) << err;
  EXPECT_TRUE(report.is_object()) << "the report is written even when a step fails";

  // A missing object and a missing button also end the run with 1, and the message names what was
  // looked for.
  EXPECT_EQ(run(json::parse(R"([{"expect": {"active": ["NoSuchPanel"]}}])")), 1);
  EXPECT_NE(err.find("NoSuchPanel"), std::string::npos) << err;
  EXPECT_EQ(run(json::parse(R"([{"click": "NoSuchButton"}])")), 1);
  EXPECT_NE(err.find("NoSuchButton"), std::string::npos) << err;
}

TEST(ScriptParse, MalformedStepsAreNamedByIndex) {
  // Several rows hold numbers too big for the integer they would become: 9.2e19 does not fit 64
  // bits, and 4294967296 is 2 to the 32nd, which would wrap to 0 in 32 bits. The limits therefore
  // have to be tested before any conversion.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"frames": 1})", "a JSON list"},
      {R"([{"frames": 1}, 5])", "step 1: a step must be an object"},
      {R"([{"frames": -1}])", "step 0: \"frames\" must be from 0 to"},
      {R"([{"frames": 9.2e19}])", "step 0: \"frames\" must be from 0 to 100000000"},
      {R"([{"wait": 1e308}])", "step 0: \"wait\" must be from 0 to"},
      {R"([{"hold": "AccButton", "seconds": 1e300}])", "step 0: \"seconds\" must be from 0 to"},
      {R"([{"touch": [1, 2], "phase": "down", "id": 4294967296}])", "step 0: \"id\" must be a whole number from 0 to"},
      {R"([{"touch": [1e300, 2], "phase": "down"}])", "step 0: \"touch\" must be [x, y]"},
      {R"([{"expect": {"keys": {"coins": {"min": "a"}}}}])", "step 0: \"expect\": \"min\" must be a number"},
      {R"([{"expect": {"level": {"time": {"max": [1]}}}}])", "step 0: \"expect\": \"max\" must be a number"},
      {R"([{"expect": {"keys": {"coins": {"min": null}}}}])", "step 0: \"expect\": \"min\" must be a number"},
      {R"([{"frames": 1.5}])", "step 0: \"frames\" must be a whole number"},
      {R"([{"wait": "soon"}])", "step 0: \"wait\" must be a number"},
      {R"([{"key": "Up", "action": "tap"}])", "step 0: \"action\" must be one of down|up|press"},
      {R"([{"touch": [1], "phase": "down"}])", "step 0: \"touch\" must be [x, y]"},
      {R"([{"touch": [1, 2]}])", "step 0: \"phase\" must be one of"},
      {R"([{"click": ""}])", "step 0: \"click\" must be a non-empty string"},
      {R"([{"hold": "AccButton"}])", "step 0: \"seconds\" must be a number"},
      {R"([{"expect": {"colour": 1}}])", "step 0: \"expect\" has unknown field \"colour\""},
      {R"([{"expect": {"active": "HUD"}}])", "step 0: \"expect\" field \"active\" has the wrong type"},
      {R"([{"frames": 1, "extra": 2}])", "step 0: unknown field \"extra\""},
      {R"([{"ad": "skip"}])", "step 0: \"ad\" must be one of complete|close"},
      {R"([{"jump": 1}])", "step 0: unknown step"},
  };
  for (const auto& [text, message] : cases) {
    std::string error;
    // The section name level is passed in so that the row expecting a level time is not turned
    // down for an unknown field and gets as far as its bad max.
    EXPECT_FALSE(app::parse_script(json::parse(text), {{"level", {}}}, error)) << text;
    EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
  }
  {
    // An expected value nested far deeper than any script is refused before anything walks it.
    const std::string deep =
        R"([{"expect": {"keys": {"coins": )" + std::string(100000, '[') + std::string(100000, ']') + "}}}]";
    std::string error;
    EXPECT_FALSE(app::parse_script(json::parse(deep), {}, error));
    EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
  }
  std::string error;
  // The well-formed counterpart. It expects something of bike, so that is the section name passed
  // in this time.
  const auto steps = app::parse_script(
      json::parse(
          R"([{"key": "Space"}, {"touch": [640, 360], "phase": "up", "id": 2}, {"expect": {"bike": {"crash": false}}}])"),
      {{"bike", {}}}, error);
  ASSERT_TRUE(steps) << error;
  // The key step gives no action, and press is what it gets by default.
  EXPECT_EQ((*steps)[0].key_action, app::KeyAction::press);
  EXPECT_EQ((*steps)[1].touch_id, 2);
}

TEST(ExpectMatch, RangesNumbersAndSubsets) {
  // Each row is expected, actual, result. Numbers compare by value, so 5 equals 5.0; a range takes
  // numbers only, so the string "0" is not within max 0; and an object may have more fields than
  // expected, but not fewer.
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"5", "5", true},
      {"5", "5.0", true},
      {"5", "6", false},
      {R"({"min": 1})", "1", true},
      {R"({"min": 1, "max": 2})", "2.5", false},
      {R"({"max": 0})", "\"0\"", false},
      {R"("a")", R"("a")", true},
      {"null", "null", true},
      {"null", "0", false},
      {R"({"x": 1})", R"({"x": 1, "y": 2})", true},
      {R"({"x": 1})", R"({"y": 1})", false},
  };
  for (const auto& [expected, actual, result] : cases)
    EXPECT_EQ(app::matches(json::parse(expected), json::parse(actual)), result) << expected << " vs " << actual;
}

TEST(StoreTool, CommandsReadAndChangeTheStore) {
  // One store serves every command below, so the order matters: the dump lists what the earlier
  // commands set.
  auto store = engine::Store::in_memory();
  // Each call gets fresh streams, so out_text holds the output of that command alone.
  auto run = [&](std::vector<std::string> args, std::string* out_text = nullptr) {
    std::ostringstream out, err;
    const int rc = app::run_store_command(*store, args, out, err);
    if (out_text) *out_text = out.str();
    return rc;
  };
  std::string out;
  EXPECT_EQ(run({"set-int", "TotalCoins", "250"}), 0);
  // Plain set picks the type from the text: 7 is stored as a number and Arabic as a string.
  // set-string keeps 12 as text, which is why the dump shows it in quotes.
  EXPECT_EQ(run({"set", "levels0", "7"}), 0);
  EXPECT_EQ(run({"set", "Languange", "Arabic"}), 0);
  EXPECT_EQ(run({"set-string", "digits", "12"}), 0);
  EXPECT_EQ(store->get_int("levels0"), 7);
  EXPECT_EQ(store->get_string("digits"), "12");
  EXPECT_EQ(run({"get", "TotalCoins"}, &out), 0);
  EXPECT_EQ(out, "250\n");
  // A key that is not stored gives 1; the malformed commands further down give 2.
  EXPECT_EQ(run({"get", "missing"}), 1);
  EXPECT_EQ(run({"dump"}, &out), 0);
  // Compared as parsed JSON, so the spacing and order of the dump do not matter.
  EXPECT_EQ(json::parse(out),
            json::parse(R"({"Languange": "Arabic", "TotalCoins": 250, "digits": "12", "levels0": 7})"));
  EXPECT_EQ(run({"set-int", "TotalCoins", "lots"}), 2);
  // 99999999999 is a whole number but lies above 2147483647, the largest 32-bit int, and is
  // refused like a word.
  EXPECT_EQ(run({"set-int", "TotalCoins", "99999999999"}), 2);
  EXPECT_EQ(run({"get"}), 2);
  EXPECT_EQ(run({"explode"}), 2);
  EXPECT_EQ(run({}), 2);
  EXPECT_EQ(run({"reset"}), 0);
  EXPECT_FALSE(store->has_key("TotalCoins"));
}

}  // namespace

// Parses each argument list and checks that it is accepted, or refused with an error that contains
// the given text. The accepted row uses the top of both ranges, level 25 and bike 4, and the
// refused ones step just outside: levels 0 and 26, bike 5.
TEST(CommandLine, BadArgumentsAreRefusedWithTheReason) {
  struct Case {
    std::vector<std::string> args;
    const char* error_has;  // nullptr: accepted
  } cases[] = {
      {{"--level", "25", "--bike", "4"}, nullptr},
      {{"--level", "0"}, "--level needs a whole number from 1 to 25"},
      {{"--level", "26"}, "from 1 to 25"},
      {{"--bike", "5"}, "--bike needs a whole number from 0 to 4"},
      {{"--level", "3", "--scene", "MainMenu"}, "give one"},
      {{"--frames", "x"}, "--frames needs a whole number from 1 up"},
      {{"--size", "100x100"}, "--size needs"},
      {{"--headless"}, "--headless needs --script"},
      {{"--what"}, "unknown argument \"--what\""},
  };
  for (const auto& c : cases) {
    std::vector<std::string> args = {"switchback"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    // The loop variable has to be a reference: a copy would be gone after each turn and leave argv
    // with dangling pointers.
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    const auto options = app::parse_options(int(argv.size()), argv.data(), error);
    if (!c.error_has) {
      ASSERT_TRUE(options) << error;
      // These values belong to the one accepted row; another accepted row would need the same
      // level and bike, or expectations of its own.
      EXPECT_EQ(options->level, 25);
      EXPECT_EQ(options->bike, 4);
    } else {
      EXPECT_FALSE(options) << c.args[0];
      EXPECT_NE(error.find(c.error_has), std::string::npos) << error;
    }
  }
}
