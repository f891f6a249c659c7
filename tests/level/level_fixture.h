#pragma once
// The real level scene on a hand-driven clock: services as the app installs them (ads answering
// at once, analytics into a scratch folder, links recorded only), an in-memory settings store, the
// scripted input, and a build list of splash, menu and level scene. The class-wide state starts
// from its initial values in every test.
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/links.h"
#include "engine/store/store.h"
#include "game/bike/motorcycle_controller.h"
#include "game/level/body_trigger.h"
#include "game/level/game_play_design.h"
#include "game/menu/main_menu.h"
#include "game/scenes/level/level_scene.h"
#include "game/state/keys.h"
#include "game/state/shared_state.h"
#include "game/track/pieces/register.h"
#include "game/track/track_pieces.h"
#include "tests/core/core_fixture.h"

namespace level_test {

using game::GamePlayDesign;
using game::MainMenu;
using game::Motorcycle_Controller;

class LevelFixture : public core_test::CoreFixture {
 public:
  static constexpr double kFrame = 1.0 / 60.0;
  /// The countdown, 3 × 1 s + 1.4 s + 0.5 s, and a few frames to spare.
  static constexpr int kCountdownFrames = 310;

  LevelFixture() {
    game::state::shared.reset();
    data_dir = std::filesystem::temp_directory_path() /
               ("switchback-level-" + std::to_string(::getpid()) + "-" + std::to_string(++counter()));
    store = &runtime.set_service(std::shared_ptr<engine::Store>(engine::Store::in_memory()));
    input = &runtime.set_service(std::make_shared<engine::Input>());
    ads = &runtime.set_service(std::make_shared<engine::services::AdService>(engine::services::AdMode::instant));
    analytics = &runtime.set_service(std::make_shared<engine::services::Analytics>(data_dir));
    links = &runtime.set_service(std::make_shared<engine::services::Links>());
    links->set_launch(false);
    runtime.scenes().add("Splash", [](engine::Scene&) {});
    runtime.scenes().add("MainMenu", [](engine::Scene&) {});
    runtime.scenes().add(game::kLevelSceneName, game::build_level_scene);
  }
  ~LevelFixture() {
    runtime.scenes().unload_all();
    std::error_code ignored;
    std::filesystem::remove_all(data_dir, ignored);
    game::state::shared.reset();
  }

  engine::Store& settings() { return *store; }

  /// Builds a track piece of `type` far out on the course's plane, under a layout of its own:
  /// the piece's root.
  engine::GameObject& build_piece(const std::string& type, nlohmann::json params = nlohmann::json::object()) {
    game::track::register_track_pieces();
    engine::GameObject& layout = scene().create("test layout");
    game::TrackPiece piece{type, {900.0f, 40.0f}, std::move(params)};
    EXPECT_TRUE(game::build_track_piece(scene(), layout, {1, 0}, piece));
    return *layout.child(0);
  }
  int get(const game::state::keys::IntKey& key) { return game::state::keys::get(settings(), key); }
  void set(const game::state::keys::IntKey& key, int value) { game::state::keys::set(settings(), key, value); }

  /// Enters `level` on `bike` and runs the first frame (set-up, start).
  engine::Scene& enter(int level, int bike = 0) {
    EXPECT_TRUE(game::enter_level(runtime, level, bike));
    frames(1, kFrame);
    return *runtime.active_scene();
  }
  /// Enters and rides through the countdown.
  engine::Scene& enter_riding(int level, int bike = 0) {
    engine::Scene& s = enter(level, bike);
    frames(kCountdownFrames, kFrame);
    return s;
  }
  void seconds(double s) { frames(static_cast<int>(s / kFrame + 0.5), kFrame); }
  /// Runs `n` frames; input given before a frame is seen in it, then aged (as the runner does).
  void frames(int n, double dt = kFrame) {
    for (int i = 0; i < n; ++i) {
      clock.advance(dt);
      runtime.frame(dt);
      input->begin_frame();
    }
  }

  /// Runs `action` inside the next frame, where a button press lands in the game, then that frame.
  /// A scene load it asks for waits for the frame's end there, as it does for a player, so the
  /// controller that asked is not destroyed under its own call.
  void press(const std::function<void()>& action) {
    runtime.set_input_hook([&action] { action(); });
    frames(1);
    runtime.set_input_hook({});
  }

  engine::Scene& scene() { return *runtime.active_scene(); }
  GamePlayDesign& controller() { return *GamePlayDesign::instance; }
  engine::GameObject* bike_object() { return scene().find_with_tag("OurPlayer"); }
  Motorcycle_Controller* bike() {
    engine::GameObject* o = bike_object();
    return o ? o->get_component<Motorcycle_Controller>() : nullptr;
  }
  game::BodyTrigger* rider() {
    engine::GameObject* o = bike_object();
    return o ? o->get_component_in_children<game::BodyTrigger>() : nullptr;
  }
  bool logged(const std::string& name) const {
    for (const auto& e : analytics->events())
      if (e.name == name) return true;
    return false;
  }

  std::filesystem::path data_dir;
  engine::Store* store = nullptr;
  engine::Input* input = nullptr;
  engine::services::AdService* ads = nullptr;
  engine::services::Analytics* analytics = nullptr;
  engine::services::Links* links = nullptr;

 private:
  static int& counter() {
    static int n = 0;
    return n;
  }
};

}  // namespace level_test
