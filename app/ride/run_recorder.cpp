#include "app/ride/run_recorder.h"

#include <ctime>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/level/level_report.h"
#include "game/state/shared_state.h"

namespace app {

namespace {

unsigned held_keys(const engine::Input* input) {
  unsigned mask = 0;
  for (int i = 0; input && i < kReplayKeyCount; ++i)
    if (input->get_key(kReplayKeys[i])) mask |= 1u << i;
  return mask;
}

std::string stamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

void RunRecorder::after_frame(engine::Runtime& runtime) {
  engine::Scene* scene = runtime.active_scene();
  const std::string state = scene ? game::level_run_state(*scene) : "";
  const std::uint64_t steps = runtime.time().fixed_step_count;
  if (scene != scene_) {  // another scene, or the level loaded afresh (a retry reloads it)
    scene_ = scene;
    recording_ = false;
  }
  if (!recording_ && state == "riding" && !game::state::shared.level.isCheckPointCollected &&
      !game::state::shared.rider.finish) {
    recording_ = true;
    run_ = Replay{game::state::shared.menu.CurrentLevel, game::state::shared.menu.CurrentBike, 60, {}};
    steps_seen_ = steps;
    return;  // the keys count from the first step after "GO!"
  }
  if (!recording_) return;
  run_.frames.insert(run_.frames.end(), steps - steps_seen_, held_keys(runtime.service<engine::Input>()));
  steps_seen_ = steps;
  if (game::state::shared.bike.crash || state == "continue" || state == "failed") recording_ = false;
  if (!game::state::shared.rider.finish) return;
  recording_ = false;
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  char name[64];
  std::snprintf(name, sizeof name, "%02d-%s.json", run_.level, stamp().c_str());
  std::string error;
  const std::string path = (folder_ / name).string();
  if (save_replay(run_, path, error)) last_saved_ = path;
  else engine::log::warning("the run's replay was not kept: ", error);
}

}  // namespace app
