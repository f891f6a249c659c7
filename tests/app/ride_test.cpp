// Riding a level with the player's keys alone: the course rider, replays and their files.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/cli/options.h"
#include "app/ride/replay.h"
#include "app/ride/ride.h"
#include "app/ride/run_recorder.h"
#include "app/session/session.h"
#include "engine/core/asset_dir.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/level/game_play_design.h"
#include "tests/app/app_run_fixture.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Rides courses to their end and checks the exit code, the stderr text, the JSON report and the
// replay files that come out. Most tests go through ride(), which builds a command line and hands
// it to run_app; that leaves its findings in the fixture's err and report, so both describe only
// the latest ride. The two tests of kept runs need a hook on the frames, and take a session and a
// hand-moved clock from start_level_one instead. The last two tests use no fixture and feed the
// option parser and the replay reader directly.
class RideTest : public app_test::AppRunFixture {
 protected:
  /// Runs `switchback --headless --level N --bike B ...extra` in-process; the report is read
  /// back from its file.
  int ride(int level, int bike, const std::vector<std::string>& extra) {
    // The braced pair cannot turn into an int, so this calls the overload below and not itself.
    return ride({"--level", std::to_string(level)}, bike, extra);
  }
  /// The same on the course `where` names (--level N or --scene NAME).
  int ride(const std::vector<std::string>& where, int bike, const std::vector<std::string>& extra) {
    std::vector<std::string> args = {"--headless",         "--data-dir", (dir / "data").string(),       "--bike",
                                     std::to_string(bike), "--report",   (dir / "report.json").string()};
    args.insert(args.end(), where.begin(), where.end());
    args.insert(args.end(), extra.begin(), extra.end());
    // Each ride starts on an empty data folder, so nothing stored by an earlier ride in the same
    // test carries over. Only that folder goes: a replay saved beside it, such as run.json, has to
    // last until the ride that plays it.
    fs::remove_all(dir / "data");
    // run_app calls app::run_ride whatever mode the options hold, so the check confirms that these
    // flags would also have led the real command line there.
    return run_app(args, app::run_ride, [](const app::Options& o) { EXPECT_EQ(o.mode, app::Mode::ride); });
  }

  /// Level 1 started in this process as `switchback --headless --level 1 --bot` starts it, for
  /// a test that rides it frame by frame; nothing, with `error` set, when it does not start.
  struct Started {
    app::Options options;
    engine::ManualClock clock;
    // Members are destroyed in reverse order, so the session goes first, while the clock it was
    // given a pointer to still exists.
    std::unique_ptr<app::Session> session;
  };
  std::unique_ptr<Started> start_level_one(std::string& error) {
    std::vector<std::string> args = {"switchback", "--headless", "--data-dir", (dir / "data").string(),
                                     "--level",    "1",          "--bot"};
    // argv points into the strings of args, so args must not change or go away before
    // parse_options is done.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    auto options = app::parse_options(int(argv.size()), argv.data(), error);
    if (!options) return nullptr;
    // The clock gets its final address on the heap before the session is given a pointer to it;
    // returning the unique_ptr does not move it.
    auto started = std::make_unique<Started>();
    started->options = *options;
    started->session = std::make_unique<app::Session>(started->options, &started->clock, /*headless=*/true);
    if (!started->session->start("", error)) return nullptr;
    return started;
  }
};

// Pads the level to two digits: level 7 gives 07.json and level 25 gives 25.json.
std::string replay_file(int level) {
  char name[16];
  std::snprintf(name, sizeof name, "%02d.json", level);
  return (engine::assets::path("replays") / name).string();
}

// A replay that does not load ends the whole loop through ASSERT_TRUE, while a failed ride is only
// noted and the remaining levels still run. The bike comes from the replay itself, so the ride is
// asked for on the bike its keys were recorded with.
TEST_F(RideTest, EveryCommittedReplayRidesItsLevelToTheFinish) {
  for (int level = 1; level <= 25; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    std::string error;
    const auto replay = app::load_replay(replay_file(level), error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->level, level);
    EXPECT_EQ(ride(level, replay->bike, {"--replay", replay_file(level)}), 0) << err << report.dump();
    // The fallbacks given to value() are failing ones: a report without the field reads as false
    // or as an empty end, and does not pass unnoticed.
    EXPECT_EQ(report.value("finish", false), true) << report.dump();
    EXPECT_EQ(report.value("end", ""), "finish");
  }
}

// The gallery has every track piece on it, the moving ones too: the course rider rides it to the
// finish, and the committed replay of its ride plays back to the finish.
TEST_F(RideTest, TheGalleryIsRiddenThroughEveryPieceToTheFinish) {
  const std::string file = (engine::assets::path("replays") / "gallery.json").string();
  std::string error;
  const auto replay = app::load_replay(file, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->scene, "gallery");
  EXPECT_EQ(ride({"--scene", "gallery"}, replay->bike, {"--replay", file}), 0) << err << report.dump();
  EXPECT_EQ(report.value("end", ""), "finish") << report.dump();
  EXPECT_EQ(report.value("scene", ""), "gallery");
  EXPECT_EQ(report.value("stars", 0), 3) << "the stars lie on the riding line";

  // The same course again, this time with the keys chosen live by the course rider on bike 0 and
  // not read from the file.
  EXPECT_EQ(ride({"--scene", "gallery"}, 0, {"--bot"}), 0) << err << report.dump();
  EXPECT_EQ(report.value("end", ""), "finish") << report.dump();
  // Exit code 2 marks a ride that was refused, here because the replay names a scene and the
  // command line names a level. The err checks that follow each refusal make sure it was refused
  // for that reason.
  EXPECT_EQ(ride(1, replay->bike, {"--replay", file}), 2) << "a gallery run is no run of level 1";
  EXPECT_NE(err.find("is a run of scene gallery"), std::string::npos) << err;
  EXPECT_EQ(ride({"--scene", "MainMenu"}, 0, {"--bot"}), 2) << "the menu is no course";
  EXPECT_NE(err.find("has no course to ride"), std::string::npos) << err;
}

// Records one ride and plays its keys back. The exit code of either ride is not checked, because
// the claim is that both end alike, not that the bot finishes.
TEST_F(RideTest, ABotRideRecordedAndPlayedBackEndsTheSame) {
  const std::string file = (dir / "run.json").string();
  ride(1, 0, {"--bot", "--record", file});
  // Copied, because the playback below overwrites report.
  const json bot = report;
  ASSERT_TRUE(bot.is_object()) << err;
  EXPECT_EQ(bot["rider"], "bot");
  // Presence is checked by name first, so a missing field shows up as itself and not as an odd
  // comparison later.
  for (const char* field : {"finish", "time", "flips", "stars"}) EXPECT_TRUE(bot.contains(field)) << field;
  // 60 * 4 is 240 frames, four seconds at 60 frames a second.
  EXPECT_GT(bot["frames"].get<long long>(), 60 * 4) << "the countdown is part of the run";

  ride(1, 0, {"--replay", file});
  EXPECT_EQ(report["rider"], "replay");
  for (const char* field : {"finish", "time", "flips", "stars", "end", "frames"})
    EXPECT_EQ(report[field], bot[field]) << field << ": the same keys on the same frames ride the same run";
}

TEST_F(RideTest, AReplayOfAnotherLevelOrBikeIsRefused) {
  const std::string file = (dir / "run.json").string();
  std::string error;
  // Level 2, bike 0, 60 frames a second and three frames of keys. Bike 0 is also the bike asked
  // for below, so the level is the only mismatch.
  ASSERT_TRUE(app::save_replay(app::Replay{2, 0, 60, {0, 0, 1}}, file, error)) << error;
  EXPECT_EQ(ride(1, 0, {"--replay", file}), 2);
  EXPECT_NE(err.find("is a run of level 2"), std::string::npos) << err;
}

TEST_F(RideTest, AFinishedRunIsKeptInTheDataFolderKeyForKey) {
  std::string error;
  const auto started = start_level_one(error);
  ASSERT_TRUE(started) << error;
  app::Session& session = *started->session;
  engine::ManualClock& clock = started->clock;
  // The recorder watches the runtime after the frames and picks up the keys by itself; ridden,
  // below, is filled by ride_level. The test compares these two separate accounts of one run.
  app::RunRecorder recorder(dir / "kept");
  app::Replay ridden{1, 0, 60, {}};
  const app::RideResult result = app::ride_level(session.runtime(), clock, 60, app::course_bot(), 120.0, &ridden,
                                                 [&] { recorder.after_frame(session.runtime()); });
  ASSERT_TRUE(result.finish) << result.end;
  ASSERT_FALSE(recorder.last_saved().empty()) << "a finished run is kept";
  // rfind with position 0 can match only at the start, so this asks whether the file name begins
  // with the level in two digits, 01, and a dash.
  EXPECT_EQ(fs::path(recorder.last_saved()).filename().string().rfind("01-", 0), 0u) << recorder.last_saved();
  const auto kept = app::load_replay(recorder.last_saved(), error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(kept->level, 1);
  EXPECT_EQ(kept->frames, ridden.frames) << "the keys held on every step from GO to the finish";
}

// A run ridden on the on-screen buttons (throttle, brake, the leans, and a jump and the nitro on
// the way) is kept as the keys that do the same, and plays back to the same finish.
TEST_F(RideTest, ARunOnTheScreenButtonsIsKeptAndPlaysBack) {
  std::string error;
  const auto started = start_level_one(error);
  ASSERT_TRUE(started) << error;
  app::Session& session = *started->session;
  engine::ManualClock& clock = started->clock;
  app::RunRecorder recorder(dir / "kept");
  // The course rider's choices, pressed on the buttons instead of the keys.
  const app::KeyChooser bot = app::course_bot();
  // Counts the calls of the chooser below, which captures it by reference.
  int frame = 0;
  // Takes the bot's key bits and passes them to the on-screen controls. It returns 0, so no key
  // reaches the ride as a key and whatever the recorder keeps must come from the buttons.
  const app::KeyChooser buttons = [&](engine::Scene& scene, double t) -> unsigned {
    const unsigned keys = bot(scene, t);
    auto* c = scene.find_with_tag("scripts")->get_component<game::GamePlayDesign>();
    // Each button gets its own bit on every call, zero included, so a button is let go once the
    // bot drops the key. With keys at 5, AccButton and LeftButton get a non-zero value and the
    // other two get 0.
    c->AccButton(keys & 1u);
    c->BrakeingButton(keys & 2u);
    c->LeftButton(keys & 4u);
    c->RightButton(keys & 8u);
    // The counter goes up here, on every call, and the next line reads the new value: the jump
    // comes on the 200th call and the nitro on the 400th. Swapping the two lines would shift the
    // nitro by one call.
    if (++frame == 200) c->JumpButton();
    if (frame == 400) c->NosButton();
    return 0u;
  };
  // No replay is collected here: the chooser returns 0 each time, so it would hold no keys.
  const app::RideResult run = app::ride_level(session.runtime(), clock, 60, buttons, 120.0, nullptr,
                                              [&] { recorder.after_frame(session.runtime()); });
  ASSERT_TRUE(run.finish) << run.end;
  ASSERT_FALSE(recorder.last_saved().empty()) << "a finished run is kept";
  const auto kept = app::load_replay(recorder.last_saved(), error);
  ASSERT_TRUE(kept) << error;
  // Counts the kept frames in which the given key bit is held, whatever other bits are set.
  const auto held = [&](unsigned bit) {
    return std::count_if(kept->frames.begin(), kept->frames.end(), [bit](unsigned f) { return f & bit; });
  };
  // More than 600 frames is over ten seconds of throttle at 60 frames a second.
  EXPECT_GT(held(1u), 600) << "the throttle button";
  EXPECT_GT(held(4u) + held(8u), 0) << "the lean buttons";
  EXPECT_GT(held(16u), 0) << "the jump button";
  EXPECT_GT(held(32u), 0) << "the nitro button";

  EXPECT_EQ(ride(1, 0, {"--replay", recorder.last_saved()}), 0) << err << report.dump();
  EXPECT_EQ(report.value("end", ""), "finish");
  // The tolerance is smaller than one frame of 1/60 s, about 0.017, so a playback that finishes a
  // frame early or late fails.
  EXPECT_NEAR(report.value("time", 0.0), run.time, 0.011) << "the kept keys ride the same run";
}

// A null second entry means the flags are accepted as a ride; otherwise it is a piece of the error
// the parser must give.
TEST(RideCommandLine, TheRiderFlagsRideALevelHeadless) {
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{"--headless", "--level", "4", "--bot", "--record", "run.json"}, nullptr},
      {{"--headless", "--level", "4", "--replay", "run.json"}, nullptr},
      {{"--headless", "--level", "4", "--bot", "--replay", "run.json"}, "give one"},
      {{"--level", "4", "--bot"}, "give --headless --level N"},
      {{"--headless", "--bot"}, "give --headless --level N"},
      {{"--headless", "--level", "4", "--bot", "--script", "s.json"}, "no --script"},
      {{"--headless", "--level", "4", "--record", "run.json"}, "give --bot or --replay"},
      {{"--headless", "--level", "4", "--replay"}, "--replay"},
      {{"--headless", "--scene", "gallery", "--bot"}, nullptr},
      {{"--headless", "--scene", "gallery", "--level", "4", "--bot"}, "give one"},
  };
  for (const auto& [extra, error_has] : cases) {
    std::vector<std::string> args = {"switchback"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    std::string error;
    const auto options = app::parse_options(int(argv.size()), argv.data(), error);
    if (!error_has) {
      ASSERT_TRUE(options) << error;
      EXPECT_EQ(options->mode, app::Mode::ride);
      // Accepted rows name either level 4 or the gallery, and a new one has to do the same to pass
      // here.
      EXPECT_TRUE(options->level == 4 || options->scene == "gallery");
    } else {
      EXPECT_FALSE(options) << args[1];
      EXPECT_NE(error.find(error_has), std::string::npos) << error;
    }
  }
}

TEST(ReplayFile, KeysSurviveTheRoundTripAndBadFilesAreNamed) {
  // The keys are bits: 9 is 1 + 8, and 63 is 1 + 2 + 4 + 8 + 16 + 32, all six keys at once.
  const app::Replay replay{7, 3, 60, {0, 0, 0, 1, 1, 9, 9, 9, 0, 63}};
  const json doc = app::replay_to_json(replay);
  // The ten frames fall into the runs 0 x3, 1 x2, 9 x3, 0 x1 and 63 x1. The later 0 gets an entry
  // of its own, since only neighbours are merged.
  EXPECT_EQ(doc["frames"].size(), 5u) << "runs of equal keys share one entry";
  std::string error;
  const auto back = app::replay_from_json(doc, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->frames, replay.frames);
  EXPECT_EQ(back->level, 7);
  EXPECT_EQ(back->bike, 3);
  EXPECT_FALSE(doc.contains("scene")) << "a level's run names no scene";
  app::Replay gallery = replay;
  gallery.scene = "gallery";
  const auto gallery_back = app::replay_from_json(app::replay_to_json(gallery), error);
  ASSERT_TRUE(gallery_back) << error;
  EXPECT_EQ(gallery_back->scene, "gallery");

  // Each row spoils one thing and names the field the error must begin with. Frame entries are
  // counted from 0, so the unknown key in the second entry is reported as frames[1].
  const std::pair<const char*, const char*> bad[] = {
      {R"([1])", "(file)"},
      {R"({"bike": 0, "fps": 60, "frames": []})", "level"},
      {R"({"level": 26, "bike": 0, "fps": 60, "frames": []})", "level"},
      {R"({"level": 1, "bike": 9, "fps": 60, "frames": []})", "bike"},
      {R"({"level": 1, "bike": 0, "fps": 0, "frames": []})", "fps"},
      {R"({"level": 1, "bike": 0, "fps": 60})", "frames"},
      {R"({"level": 1, "bike": 0, "fps": 60, "frames": [[0, []]]})", "frames[0]"},
      {R"({"level": 1, "bike": 0, "fps": 60, "frames": [[3, []], [2, ["warp"]]]})", "frames[1]"},
      {R"({"level": 1, "bike": 0, "fps": 60, "frames": [[3, "up"]]})", "frames[0]"},
      {R"({"level": 1, "bike": 0, "fps": 60, "frames": [[99999999, []]]})", "frames[0]"},
      {R"({"level": 1, "bike": 0, "fps": 60, "scene": 3, "frames": []})", "scene"},
  };
  for (const auto& [text, field] : bad) {
    // Cleared so that the message of the row before cannot pass for this one's.
    error.clear();
    EXPECT_FALSE(app::replay_from_json(json::parse(text), error)) << text;
    // The error must start with the field and a colon; the field's name further along in the text
    // does not count.
    EXPECT_EQ(error.rfind(std::string(field) + ":", 0), 0u) << error;
  }
}

}  // namespace
