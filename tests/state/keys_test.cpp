// The settings keys: built names, absent values, the mode-progress rule and best stars.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/state/keys.h"
#include "game/state/store.h"
#include "tests/core/core_fixture.h"

namespace keys = game::state::keys;

namespace {

// Checks the settings keys by going in on one side and out on the other: values are written
// through the typed keys or helpers and read back from the raw store by literal name, so a renamed
// stored key shows up here. The key tests use stores held in memory, and the mode-progress ones
// seed "levels" before they run the derivation. The last two tests turn to `game::state::store()`,
// which resolves the store through the runtime that the fixture sets up.
TEST(Keys, BuiltKeysAreThePrefixAndTheNumber) {
  struct Case {
    std::string built, expected;
  };
  // Levels count from one but their keys from zero, so level 34 gives "star33"; bike and mode
  // numbers go into the key unchanged.
  const Case cases[] = {
      {keys::star_of_level(1), "star0"}, {keys::star_of_level(34), "star33"},  {keys::bike(0), "bike0"},
      {keys::bike(12), "bike12"},        {keys::levels_of_mode(0), "levels0"}, {keys::levels_of_mode(3), "levels3"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
  EXPECT_NE(keys::levels_of_mode(0), keys::levels.name) << "per-mode keys are not the plain \"levels\"";
}

TEST(Keys, AbsentKeysReadAsTheirDefaults) {
  auto store = engine::Store::in_memory();
  EXPECT_EQ(keys::get(*store, keys::coins), 0);
  EXPECT_EQ(keys::get(*store, keys::LanguageSelected), 1);
  EXPECT_EQ(keys::get(*store, keys::currentLanguage), "English");
  EXPECT_EQ(keys::get(*store, keys::control), "") << "on-screen steering when never chosen";

  // The reads below use literal names on purpose: they pin the exact spelling and capitals under
  // which settings are stored.
  keys::set(*store, keys::LanguageSelected, 2);
  keys::set(*store, keys::currentLanguage, "Arabic");
  keys::set(*store, keys::control, "true");
  EXPECT_EQ(store->get_int("LanguageSelected"), 2);
  EXPECT_EQ(store->get_string("currentLanguage"), "Arabic");
  EXPECT_EQ(keys::get(*store, keys::control), "true");
}

// Expected store contents after the derivation; nullopt = never written.
struct Progress {
  int levels;
  // Indexed by mode, each entry matching the key from `levels_of_mode`.
  std::optional<int> modes[4];
  std::optional<int> unlocked;
};

TEST(Keys, ModeProgressFollowsTheFinishedLevels) {
  const std::optional<int> none;
  // Modes start at 0, 10, 15 and 20 finished levels. With 14, mode 0 is full at 9, mode 1 holds 14
  // - 10 = 4 and the highest open mode is 1. Below 0 and from 25 on nothing is written.
  const Progress table[] = {
      {0, {0, none, none, none}, 0},
      {9, {9, none, none, none}, 0},
      {10, {9, 0, none, none}, 1},
      {14, {9, 4, none, none}, 1},
      {15, {9, 4, 0, none}, 2},
      {19, {9, 4, 4, none}, 2},
      {20, {9, 4, 4, 0}, 3},
      {24, {9, 4, 4, 4}, 3},
      {25, {none, none, none, none}, none},
      {-1, {none, none, none, none}, none},
      {INT_MIN, {none, none, none, none}, none},
  };
  for (const auto& row : table) {
    SCOPED_TRACE("levels = " + std::to_string(row.levels));
    // A new store for each row, so a key found below can only come from this derivation.
    auto store = engine::Store::in_memory();
    store->set_int("levels", row.levels);
    keys::derive_mode_progress(*store);
    for (int mode = 0; mode < 4; ++mode) {
      const std::string key = keys::levels_of_mode(mode);
      // An absent key also reads as 0, so presence is checked apart from the value.
      EXPECT_EQ(store->has_key(key), row.modes[mode].has_value()) << key;
      if (row.modes[mode]) {
        EXPECT_EQ(store->get_int(key), *row.modes[mode]) << key;
      }
    }
    EXPECT_EQ(store->has_key("ModeUnlocked"), row.unlocked.has_value());
    if (row.unlocked) {
      EXPECT_EQ(store->get_int("ModeUnlocked"), *row.unlocked);
    }
  }
}

TEST(Keys, ModeProgressOnAFreshStoreOpensModeZeroAndLeavesHighProgressAlone) {
  auto fresh = engine::Store::in_memory();
  keys::derive_mode_progress(*fresh);
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(fresh->get_int("levels0", -1), 0);
  EXPECT_EQ(fresh->get_int("ModeUnlocked", -1), 0);

  // Past the last mode the keys written by earlier starts stay as they were.
  auto done = engine::Store::in_memory();
  // 20 levels open mode 3 and write its keys; 30 is outside the derived range, so the second call
  // must leave them alone.
  done->set_int("levels", 20);
  keys::derive_mode_progress(*done);
  done->set_int("levels", 30);
  keys::derive_mode_progress(*done);
  EXPECT_EQ(done->get_int("levels3"), 0);
  EXPECT_EQ(done->get_int("ModeUnlocked"), 3);
}

TEST(Keys, BestStarsKeepTheHigherCount) {
  auto store = engine::Store::in_memory();
  keys::record_best_stars(*store, 5, 2);
  keys::record_best_stars(*store, 5, 1);
  EXPECT_EQ(store->get_int("star4"), 2) << "fewer stars keep the stored count";
  keys::record_best_stars(*store, 5, 3);
  EXPECT_EQ(store->get_int("star4"), 3);
  keys::record_best_stars(*store, 1, 0);
  EXPECT_TRUE(store->has_key("star0")) << "an equal count is written again";
}

TEST(Keys, StoreIsTheRuntimesService) {
  core_test::CoreFixture fixture;
  // Kept in a local so that the address can be compared: the lookup must hand out this very
  // object.
  auto registered = std::shared_ptr<engine::Store>(engine::Store::in_memory());
  fixture.runtime.set_service<engine::Store>(registered);
  EXPECT_EQ(&game::state::store(), registered.get());
}

TEST(Keys, MissingStoreIsReportedAndPlayGoesOnInMemory) {
  engine::log::set_echo(false);
  // Starts the count from nothing, so the single entry expected below is the one from this test.
  engine::log::clear_kept();
  core_test::CoreFixture fixture;
  engine::Store& fallback = game::state::store();
  fallback.set_int("coins", 40);
  EXPECT_EQ(&game::state::store(), &fallback) << "made once";
  EXPECT_EQ(game::state::store().get_int("coins"), 40);
  // Three lookups, one report. The assertion stops the test before entry 0 of an empty log is
  // read.
  ASSERT_EQ(engine::log::kept().size(), 1u);
  EXPECT_EQ(engine::log::kept()[0].level, engine::log::Level::error);
  engine::log::set_echo(true);
}

}  // namespace
