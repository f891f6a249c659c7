#include "app/ride/run_recorder.h"

#include <ctime>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "game/bike/bike_tags.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/level_report.h"
#include "game/state/shared_state.h"

namespace app {

namespace {

constexpr unsigned kUp = 1u << 0, kDown = 1u << 1, kLeft = 1u << 2, kRight = 1u << 3, kJump = 1u << 4, kNitro = 1u << 5;

unsigned held_keys(const engine::Input* input) {
  unsigned mask = 0;
  for (int i = 0; input && i < kReplayKeyCount; ++i)
    if (input->get_key(kReplayKeys[i])) mask |= 1u << i;
  return mask;
}

}  // namespace

unsigned RunRecorder::actions(engine::Scene& scene, const engine::Input* input, bool stepped) {
  const engine::GameObject* root = scene.find_with_tag(game::bike_names::kRootTag);
  const auto* bike = root ? root->get_component<game::Motorcycle_Controller>() : nullptr;
  if (!bike) return held_keys(input);
  unsigned mask = held_keys(input) & (kJump | kNitro);
  // What the bike drives by this frame, from the keys, the on-screen buttons, a pad or the tilt.
  if (bike->accelerate) mask |= kUp;
  if (bike->brake) mask |= kDown;
  if (bike->left) mask |= kLeft;
  if (bike->right) mask |= kRight;
  // The nitro set going this frame by a button or a pad, as its key would have.
  if (bike->isNos && !nitro_was_) nitro_due_ = true;
  nitro_was_ = bike->isNos;
  if (nitro_due_) mask |= kNitro;
  // The on-screen jump is taken on the steps after the frame it was pressed in, as a jump key
  // pressed then would be.
  if (jump_due_) mask |= kJump;
  if (stepped) jump_due_ = nitro_due_ = false;
  if (bike->isJump && !jump_was_) jump_due_ = true;
  jump_was_ = bike->isJump;
  return mask;
}

namespace {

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
    jump_was_ = jump_due_ = nitro_was_ = nitro_due_ = false;
    run_ = Replay{game::state::shared.menu.CurrentLevel, game::state::shared.menu.CurrentBike, 60, {}};
    steps_seen_ = steps;
    return;  // the keys count from the first step after "GO!"
  }
  if (!recording_) return;
  const unsigned did = actions(*scene, runtime.service<engine::Input>(), steps > steps_seen_);
  run_.frames.insert(run_.frames.end(), steps - steps_seen_, did);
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
