/*
 * Feeds hand-built SDL window events into an in-memory store, then restores into a window
 * definition to see which values come back. The screenshot test writes real PNG files under the
 * temp folder and checks both the returned paths and the queue of pending notices. That queue
 * outlives a single save, so it is emptied before each half and again at the end.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include "app/play/player_screenshot.h"
#include "app/play/window_memory.h"
#include "engine/platform/screenshot.h"
#include "engine/ui/notice.h"

namespace {

// SDL carries x and y in data1 and data2 for a move, and width and height for a size change. The
// other fields stay zero.
SDL_Event window_event(Uint8 kind, int a, int b) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = kind;
  e.window.data1 = a;
  e.window.data2 = b;
  return e;
}

TEST(WindowMemory, TheWindowComesBackAsThePlayerLeftIt) {
  auto store = engine::Store::in_memory();
  app::remember_window_state(*store, false, window_event(SDL_WINDOWEVENT_MOVED, 140, 60));
  app::remember_window_state(*store, false, window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 640));
  // Going fullscreen keeps the windowed size to come back to.
  app::remember_window_state(*store, true, window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080));

  // The fullscreen event came last, yet 1000 x 640 must come back rather than 1920 x 1080; only
  // the fullscreen flag is taken from it.
  engine::WindowDef def;
  app::restore_window_state(*store, app::Options{}, def);
  EXPECT_EQ(def.width, 1000);
  EXPECT_EQ(def.height, 640);
  ASSERT_TRUE(def.position.has_value());
  EXPECT_EQ(*def.position, glm::ivec2(140, 60));
  EXPECT_TRUE(def.fullscreen);

  app::remember_window_state(*store, false, window_event(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 640));
  app::Options asked;
  asked.size_given = true;
  engine::WindowDef fresh;
  app::restore_window_state(*store, asked, fresh);
  EXPECT_EQ(fresh.width, 1280) << "--size wins over the remembered size";
  EXPECT_FALSE(fresh.fullscreen);
}

TEST(WindowMemory, ANewPlayerOrANonsenseSizeGetsTheDefaultWindow) {
  auto store = engine::Store::in_memory();
  engine::WindowDef def;
  app::restore_window_state(*store, app::Options{}, def);
  EXPECT_EQ(def.width, 1280);
  EXPECT_FALSE(def.position.has_value());
  // One value is far too small and the other far too large; neither may replace the 1280 x 720
  // already in def.
  store->set_int("WindowWidth", 5);
  store->set_int("WindowHeight", 99999);
  app::restore_window_state(*store, app::Options{}, def);
  EXPECT_EQ(def.width, 1280);
  EXPECT_EQ(def.height, 720);
}

TEST(PlayerScreenshot, IsSavedInTheDataFolderAndTheNoticeSaysWhere) {
  // The process id keeps test runs going on side by side out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("switchback-shot-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  engine::ui::clear_notices();
  engine::Image frame;
  frame.width = 4;
  frame.height = 2;
  frame.rgba.assign(4 * 2 * 4, 200);
  const auto first = app::save_player_screenshot(dir, frame);
  const auto second = app::save_player_screenshot(dir, frame);
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first.parent_path(), dir / "screenshots");
  EXPECT_NE(first, second) << "a second shot in the same second keeps the first";
  EXPECT_EQ(engine::load_png(first.string()).width, 4);
  ASSERT_EQ(engine::ui::pending_notices().size(), 2u);
  EXPECT_NE(engine::ui::pending_notices()[0].text.find(first.string()), std::string::npos);

  // A plain file holding the folder's name makes the folder impossible to create, so the save
  // fails without depending on permissions.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "screenshots") << "a file where the folder should be";
  engine::ui::clear_notices();
  EXPECT_TRUE(app::save_player_screenshot(dir, frame).empty());
  ASSERT_EQ(engine::ui::pending_notices().size(), 1u);
  EXPECT_NE(engine::ui::pending_notices()[0].text.find("Could not save"), std::string::npos);
  std::filesystem::remove_all(dir);
  engine::ui::clear_notices();
}

}  // namespace
