#pragma once
// The real menu scene in a hand-clocked runtime with an in-memory settings store, silent audio,
// scripted input and the outside services (ads answered by hand, the shipped locale tables).
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/input/input.h"
#include "engine/services/ads.h"
#include "engine/services/analytics.h"
#include "engine/services/links.h"
#include "engine/services/localization.h"
#include "engine/services/social.h"
#include "engine/store/store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_query.h"
#include "game/menu/main_menu.h"
#include "game/scenes/menu/menu_scene.h"
#include "game/state/shared_state.h"
#include "tests/core/core_fixture.h"

namespace menu_test {

class MenuFixture : public ::testing::Test, public core_test::CoreFixture {
 public:
  /// `level` builds the scene at position 2 (a bare stand-in unless a test plays the real one).
  explicit MenuFixture(engine::SceneBuilder level = [](engine::Scene& s) { s.create("level"); }) {
    store = std::shared_ptr<engine::Store>(engine::Store::in_memory());
    runtime.set_service(store);
    input = std::make_shared<engine::Input>();
    runtime.set_service(input);
    runtime.set_service(engine::AudioSystem::open_silent());
    ads = std::make_shared<engine::services::AdService>(engine::services::AdMode::simulate);
    runtime.set_service(ads);
    data_dir =
        std::filesystem::temp_directory_path() / ("switchback-menu-" + std::to_string(::getpid()) + "-" +
                                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    runtime.set_service(std::make_shared<engine::services::Analytics>(data_dir));
    social = std::make_shared<engine::services::SocialSdk>();
    runtime.set_service(social);
    links = std::make_shared<engine::services::Links>();
    links->set_launch(false);
    runtime.set_service(links);
    auto locale = std::make_shared<engine::services::Localization>();
    std::string error;
    EXPECT_TRUE(locale->load(engine::services::default_locale_dir(), error)) << error;
    runtime.set_service(locale);
    // Class-wide fields live for the process: each test starts from a fresh process' values.
    game::state::shared.reset();
    // The menu as a returning player sees it: the privacy question has been answered (yes).
    store->set_int("ConsentGranted", 1);
    store->set_int("ConsentAccepted", 1);

    auto& scenes = runtime.scenes();
    scenes.add("Splash", [](engine::Scene&) {});
    scenes.add("MainMenu", game::build_menu_scene);
    scenes.add("scene2", std::move(level));
  }
  ~MenuFixture() override {
    runtime.scenes().unload_all();
    std::error_code ignored;
    std::filesystem::remove_all(data_dir, ignored);
  }

  /// Loads the menu scene and runs its first frame (the start sequence).
  game::MainMenu& start_menu() {
    runtime.scenes().load(1);
    frames(1);
    game::MainMenu* found = runtime.active_scene()->find_component<game::MainMenu>(true);
    EXPECT_NE(found, nullptr);
    return *found;
  }
  engine::Scene& scene() { return *runtime.active_scene(); }
  /// Taps the control of that name; fails the test when there is none to tap.
  void click(const std::string& name) { EXPECT_TRUE(engine::ui::click(scene(), name)) << "no control " << name; }
  bool can_click(const std::string& name) { return engine::ui::find_control(scene(), name) != nullptr; }
  /// Presses the keys together for one frame, as the runner does.
  void press(std::initializer_list<const char*> keys) {
    input->begin_frame();
    for (const char* key : keys) EXPECT_TRUE(input->key_press(key)) << key;
    frames(1);
    input->begin_frame();
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  static bool shown(const game::MainMenu::Object& object) { return object && object->active_in_hierarchy(); }
  static std::string text(const game::MainMenu::TextRef& t) { return t ? t->resolved() : std::string("<none>"); }
  int stored(const std::string& key, int fallback = 0) const { return store->get_int(key, fallback); }

  std::shared_ptr<engine::Store> store;
  std::shared_ptr<engine::Input> input;
  std::shared_ptr<engine::services::AdService> ads;
  std::shared_ptr<engine::services::SocialSdk> social;
  std::shared_ptr<engine::services::Links> links;
  std::filesystem::path data_dir;
};

}  // namespace menu_test
