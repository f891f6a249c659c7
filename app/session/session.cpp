#include "app/session/session.h"

#include <charconv>
#include <cstdlib>

#include "app/cli/options.h"
#include "app/scenes/build_list.h"
#include "app/session/menu_keys.h"
#include "engine/anim/physics_mover.h"
#include "engine/audio/audio_system.h"
#include "engine/core/asset_dir.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_manager.h"
#include "engine/core/window_control.h"
#include "engine/input/input.h"
#include "engine/services/ads.h"
#include "engine/services/services.h"
#include "engine/store/folder_lock.h"
#include "engine/store/store.h"
#include "engine/ui/navigation.h"
#include "engine/ui/ui_query.h"
#include "engine/ui/ui_system.h"
#include "game/bike/bike_report.h"
#include "game/level/level_report.h"
#include "game/menu/main_menu.h"
#include "game/menu/menu_report.h"
#include "game/scenes/level/level_scene.h"
#include "game/state/shared_state.h"

namespace app {

Session::Session(const Options& options, engine::Clock* clock, bool headless)
    : level_(options.level), bike_(options.bike) {
  // The class-wide state starts from its initial values with every session.
  game::state::shared.reset();
  data_dir_ = options.data_dir.empty() ? engine::Store::default_dir() : std::filesystem::path(options.data_dir);
  // Everything that keeps files (analytics, ...) asks the same place.
  setenv("SWITCHBACK_DATA_DIR", data_dir_.c_str(), 1);
  engine::log::info("data files from ", engine::assets::root().string());
  runtime_ = std::make_unique<engine::Runtime>(clock);
  lock_ = engine::FolderLock::acquire(data_dir_, error_);
  if (!lock_) {
    // The other game owns the progress: this one must not even read it into a copy of its own.
    store_ = engine::Store::in_memory();
    runtime_->set_service(store_);
    return;
  }
  // Animated platforms move through the physics world, so what stands on them rides along.
  engine::anim::install_physics_body_mover();
  store_ = engine::Store::open(data_dir_);
  runtime_->set_service(store_);
  auto input = std::make_shared<engine::Input>();
  runtime_->set_service(input);
  // The settings ask for fullscreen through it; a window attaches itself when it opens.
  runtime_->set_service(std::make_shared<engine::WindowControl>());
  // Headless runs are silent; the window opens its sound device once it has a window.
  if (headless) runtime_->set_service(engine::AudioSystem::open_silent());
  engine::services::ServiceOptions services;
  services.data_dir = data_dir_;
  services.launch_links = !headless;  // a script checks and records links, it opens nothing
  std::string error;
  if (!engine::services::install_services(*runtime_, services, error)) engine::log::error(error);
  wire_drivers(*input);
  register_scenes(runtime_->scenes());
  sections_.push_back({"menu", game::read_menu_state});
  sections_.push_back({"level", game::read_level_run});
  sections_.push_back({"bike", game::read_bike_report});
  if (auto* ads = runtime_->service<engine::services::AdService>())
    sections_.push_back({"ads", [ads](engine::Scene&) { return std::optional<nlohmann::json>(ads->report()); }});
}

void Session::wire_drivers(engine::Input& input) {
  drivers_.begin_frame = [&input] { input.begin_frame(); };
  drivers_.key = [this, &input](std::string_view name, KeyAction action) {
    // As in a window: a key that works a panel is not also fed to the game.
    engine::Scene* scene = runtime_->active_scene();
    if (const auto command = nav_command_for_key_name(name);
        command && scene && action != KeyAction::up && engine::ui::navigate(*scene, *command))
      return true;
    switch (action) {
      case KeyAction::down: return input.key_down(name);
      case KeyAction::up: return input.key_up(name);
      case KeyAction::press: return input.key_press(name);
    }
    return false;
  };
  // The UI sees a finger first, as on a desktop; only touches it does not take reach the world.
  drivers_.touch = [&input](engine::Scene& scene, int id, glm::vec2 point, TouchAction action) {
    const glm::vec2 screen = input.to_screen(point);
    const glm::vec2 window_px{screen.x, static_cast<float>(input.window_size().y) - screen.y};
    const auto phase = action == TouchAction::down   ? engine::ui::PointerPhase::down
                       : action == TouchAction::move ? engine::ui::PointerPhase::move
                                                     : engine::ui::PointerPhase::up;
    if (engine::ui::handle_pointer(scene, id, phase, window_px)) return;
    switch (action) {
      case TouchAction::down: input.touch_down(id, point); break;
      case TouchAction::move: input.touch_move(id, point); break;
      case TouchAction::up: input.touch_up(id); break;
    }
  };
  drivers_.click = [](engine::Scene& scene, std::string_view name) { return engine::ui::click(scene, name); };
  drivers_.hold = [](engine::Scene& scene, std::string_view name, double seconds) {
    return engine::ui::hold(scene, name, seconds);
  };
  drivers_.answer_ad = [this](bool complete) {
    auto* ads = runtime_->service<engine::services::AdService>();
    return ads && ads->answer(complete);
  };
  drivers_.text_of = [](engine::Scene& scene, std::string_view name) { return engine::ui::text_of(scene, name); };
}

Session::~Session() {
  runtime_->scenes().unload_all();
  store_->save();
}

bool Session::start(const std::string& scene, std::string& error) {
  // --bike chooses the bike for every scene that rides one; --level rides a level straight away.
  game::MainMenu::CurrentBike = bike_;
  if (scene.empty() && level_ > 0) {
    if (game::enter_level(*runtime_, level_, bike_)) return true;
    error = "level " + std::to_string(level_) + " on bike " + std::to_string(bike_) + " could not start";
    return false;
  }
  auto& scenes = runtime_->scenes();
  int index = scene.empty() ? 0 : scenes.index_of(scene);
  if (index < 0) {
    const char* end = scene.data() + scene.size();
    auto [ptr, ec] = std::from_chars(scene.data(), end, index);
    if (ec != std::errc() || ptr != end) index = -1;
  }
  if (index < 0 || index >= scenes.count()) {
    error = "no scene \"" + scene + "\" (scenes:";
    for (int i = 0; i < scenes.count(); ++i) error += " " + std::to_string(i) + "=" + scenes.name_of(i);
    error += ")";
    return false;
  }
  return scenes.load(index);
}

}  // namespace app
