/*
 * Rides a level without a window, on a clock moved by hand, with keys chosen one frame at a time.
 * run_ride checks the options, starts a session and picks a key chooser, either the bot or a
 * recorded replay. ride_level asks that chooser for a mask before each frame, and the input hook
 * it installs in the runtime turns the mask into key events. The outcome is read from the shared
 * game state and the level's run report into a RideResult, which run_ride prints as JSON and turns
 * into the exit code.
 */
#include "app/ride/ride.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>

#include "app/cli/options.h"
#include "app/session/session.h"
#include "engine/core/clock.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/store/store.h"
#include "game/level/level_report.h"
#include "game/scenes/gallery/gallery.h"
#include "game/scenes/level/level_scene.h"
#include "game/state/shared_state.h"
#include "tools/rider/player_model.h"

namespace app {

namespace {

// What `choose` asked for, applied as a keyboard would: a press when a key goes down, a release
// when it comes up.
void hold(engine::Input& input, unsigned keys) {
  for (int i = 0; i < kReplayKeyCount; ++i) {
    const bool want = keys & (1u << i);
    // Comparing with the present state sends an event only on a change: masks 1, 1, 0 give one
    // key_down for "up", then nothing, then one key_up.
    if (want != input.get_key(kReplayKeys[i])) want ? input.key_down(kReplayKeys[i]) : input.key_up(kReplayKeys[i]);
  }
}

// The end of the run, or "" while it goes on, from the level's state.
std::string ended(const std::string& state) {
  // The finish is tested first, so a run that has both crossed the line and crashed counts as
  // finished.
  if (game::state::shared.rider.finish) return "finish";
  if (game::state::shared.bike.crash) return "crash";
  if (state == "continue" || state == "failed") return state;
  return "";
}

}  // namespace

// The time is rounded to hundredths here only, 61.2368 becoming 61.24; the field itself keeps full
// precision.
nlohmann::json RideResult::to_json() const {
  return {{"finish", finish},
          {"time", std::round(time * 100.0) / 100.0},
          {"flips", {{"back", back_flips}, {"front", front_flips}}},
          {"stars", stars},
          {"end", end},
          {"frames", frames}};
}

RideResult ride_level(engine::Runtime& runtime, engine::ManualClock& clock, int fps, const KeyChooser& choose,
                      double longest_s, Replay* record, const std::function<void()>& after_frame) {
  engine::Input* input = runtime.service<engine::Input>();
  RideResult out;
  const double dt = 1.0 / fps;
  unsigned keys = 0;
  // The hook holds `keys` and `input` by reference to this function's locals, so the loop only has
  // to change `keys` before a frame. For the same reason the hook must be taken out before
  // returning.
  runtime.set_input_hook([&] {
    if (!input) return;
    input->begin_frame();
    hold(*input, keys);
  });
  double t = 0.0;
  while (t < longest_s && !runtime.quit_requested()) {
    engine::Scene* scene = runtime.active_scene();
    if (!scene) break;
    const std::string state = game::level_run_state(*scene);
    // Looking for the end before choosing keys means that the frame which ended the run is
    // counted, but no keys are chosen or recorded after it.
    out.end = ended(state);
    if (!out.end.empty()) break;
    // The keys count from "GO!": before it nothing is held and nothing kept.
    const bool racing = state != "countdown";
    // `choose` is not called during the countdown, so a replay does not use up its masks there.
    // Recording skips the same frames, which keeps a recorded run and its playback aligned.
    keys = racing ? choose(*scene, t) : 0u;
    if (racing && record) record->frames.push_back(keys);
    // Clock and frame get the same step, 1/60 s at 60 fps, however long the frame really takes to
    // compute.
    clock.advance(dt);
    runtime.frame(dt);
    t += dt;
    ++out.frames;
    if (after_frame) after_frame();
  }
  runtime.set_input_hook(nullptr);
  // A mask of 0 releases whatever the last frame left held.
  if (input) hold(*input, 0);
  // Besides the time limit, this covers a requested quit and a scene that has gone away.
  if (out.end.empty()) out.end = "timeout";
  out.finish = out.end == "finish";
  if (engine::Scene* scene = runtime.active_scene())
    if (auto run = game::read_level_run(*scene)) out.time = (*run)["time"].get<double>();
  out.back_flips = game::state::shared.bike.bFlip;
  out.front_flips = game::state::shared.bike.fFlip;
  out.stars = game::state::shared.rider.Star;
  return out;
}

// The rider and its keyboard sit behind shared pointers, so they last as long as the returned
// function and copies of it carry on with the same state.
KeyChooser course_bot() {
  auto rider = std::make_shared<rider::HumanRider>(1u, rider::Limits{0.0, 0.0, 0.0});
  auto keys = std::make_shared<engine::Input>();
  return [rider, keys](engine::Scene& scene, double t) -> unsigned {
    rider::Sight sight;
    // With nothing to see the bike gets no keys, while the rider's own keyboard keeps its state
    // until the next successful look.
    if (!rider::look(scene, t, sight)) return 0;
    // The rider works a keyboard of its own; what it holds there is what the bike gets.
    keys->begin_frame();
    rider->ride(sight, *keys);
    unsigned mask = 0;
    for (int i = 0; i < kReplayKeyCount; ++i)
      if (keys->get_key(kReplayKeys[i])) mask |= 1u << i;
    return mask;
  };
}

// Copies the masks, so `replay` need not outlive the chooser. Each call uses up one mask whatever
// `t` is, and copies share the position, so a second playback needs a new chooser.
KeyChooser replay_keys(const Replay& replay) {
  auto frame = std::make_shared<std::size_t>(0);
  auto frames = std::make_shared<std::vector<unsigned>>(replay.frames);
  return [frame, frames](engine::Scene&, double) -> unsigned {
    return *frame < frames->size() ? (*frames)[(*frame)++] : 0u;
  };
}

int run_ride(const Options& options) {
  std::string error;
  std::optional<Replay> replay;
  if (!options.replay_path.empty()) {
    replay = load_replay(options.replay_path, error);
    if (!replay) {
      std::cerr << "switchback: " << error << "\n";
      return 2;
    }
    // Without a scene option the replay must name no scene and have the same level; with one, only
    // the scene names are compared and the level is ignored.
    const bool same_course = options.scene.empty() ? replay->scene.empty() && replay->level == options.level
                                                   : replay->scene == options.scene;
    if (!same_course || replay->bike != options.bike || replay->fps != options.fps) {
      std::cerr << "switchback: " << options.replay_path << " is a run of "
                << (replay->scene.empty() ? "level " + std::to_string(replay->level) : "scene " + replay->scene)
                << " on bike " << replay->bike << " at " << replay->fps << " frames a second\n";
      return 2;
    }
  }
  if (!options.scene.empty() && std::find(std::begin(game::kGallerySceneNames), std::end(game::kGallerySceneNames),
                                          options.scene) == std::end(game::kGallerySceneNames)) {
    std::cerr << "switchback: scene " << options.scene << " has no course to ride: give a level, or one of";
    for (const char* name : game::kGallerySceneNames) std::cerr << " " << name;
    std::cerr << "\n";
    return 2;
  }
  engine::ManualClock clock;
  Session session(options, &clock, /*headless=*/true);
  // A course scene of its own (the gallery) is ridden as the first level is.
  const int level = options.scene.empty() ? options.level : 1;
  // The run is chosen before session.start() starts the scene, and only if the session was built
  // without an error.
  if (session.error().empty() && !options.scene.empty()) game::choose_level_run(level, options.bike);
  if (!session.error().empty() || !session.start(options.scene, error)) {
    std::cerr << "switchback: " << (session.error().empty() ? error : session.error()) << "\n";
    return 2;
  }
  Replay record{level, options.bike, options.fps, {}, options.scene};
  const KeyChooser choose = replay ? replay_keys(*replay) : course_bot();
  // A replay ends a moment after its keys do (they start at "GO!", some 5 s in); the bot gets a
  // good while to finish.
  const double longest = replay ? static_cast<double>(replay->frames.size()) / options.fps + 8.0 : 240.0;
  RideResult result = ride_level(session.runtime(), clock, options.fps, choose, longest, &record);
  // Only the label changes: `finish` was already set to false in ride_level, so the exit code is
  // still 1.
  if (replay && result.end == "timeout") result.end = "replay over";
  session.store().save();

  nlohmann::json report = result.to_json();
  report["level"] = level;
  if (!options.scene.empty()) report["scene"] = options.scene;
  report["bike"] = options.bike;
  report["rider"] = replay ? "replay" : "bot";
  const std::string printed = report.dump(2);
  std::cout << printed << std::endl;
  // A report or replay that cannot be written raises this to 2 even after a finish. Neither
  // failure stops the other file from being tried, and the JSON has been printed by then.
  int code = result.finish ? 0 : 1;
  if (!options.report_path.empty()) {
    std::ofstream out(options.report_path);
    out << printed << "\n";
    if (!out) std::cerr << "switchback: cannot write the report to " << options.report_path << "\n", code = 2;
  }
  if (!options.record_path.empty() && !save_replay(record, options.record_path, error)) {
    std::cerr << "switchback: " << error << "\n";
    code = 2;
  }
  return code;
}

}  // namespace app
