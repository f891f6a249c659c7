#pragma once
// MainMenu: the menu scene's controller. It owns the menu's panels, restores the player's
// settings and the progress display at every menu start, routes the menu's buttons through one
// dispatcher keyed by button name, and carries the level and mode selection, the bike garage,
// the menu's coins, lives and rewarded videos, and the language choice. Its operations are split
// over main_menu*.cpp by subject.
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "engine/ui/text.h"
#include "game/state/shared_state.h"

namespace game {

/// A sprite as the procedural interface knows it: a shape drawn in a colour.
struct SpriteLook {
  engine::ui::Shape shape = engine::ui::Shape::star_outline;
  glm::vec4 color{1.0f};
};

class MainMenu : public engine::Component {
 public:
  // Class-wide fields (the menu's part of the shared state).
  static inline int& CurrentLevel = state::shared.menu.CurrentLevel;
  static inline int& CurrentBike = state::shared.menu.CurrentBike;
  static inline int& Currentlives = state::shared.menu.Currentlives;
  static inline int& ReusableLives = state::shared.menu.ReusableLives;
  static inline bool& isAcceleormeter = state::shared.menu.isAcceleormeter;

  using Object = engine::Ref<engine::GameObject>;
  using TextRef = engine::Ref<engine::ui::Text>;

  // Panels, cameras and dialogs (set by the scene).
  Object NewGamePanel;  ///< child 10: the reward-unavailable notice
  Object QuitPanel;
  Object settingPanel;
  Object LoadingPanel;
  Object liveMenu;
  Object liveMenuCam;
  Object BikeCam;
  Object MCamera;  ///< confetti copies are made as its children
  Object congoratDialog;
  TextRef congoratText;
  Object confettiParticle;  ///< template, copied for each congratulation
  Object dailyBonus;
  TextRef coinsText;
  TextRef coinsText_bikes;
  TextRef coinsText_levels;
  TextRef LivesText;
  TextRef hintsText;
  /// The hint texts, at least one; entry i reads through the term "hints.<i + 1>" where it has one.
  std::vector<std::string> temp;
  bool isMusic = false;
  std::array<Object, 2> MusicOnOffSprite;  ///< 0 shown while audio plays, 1 while muted
  engine::Ref<engine::ui::Button> Handle;
  engine::Ref<engine::ui::Button> Gravity;
  std::array<Object, 2> ControlImage;  ///< 0 shown for button steering, 1 for tilt
  bool isControl = false;

  // Level and mode selection.
  Object ModeSelctionPanel;
  Object LevelSelctionPanel;
  std::vector<Object> LevelChildSelctionPanel;
  std::vector<Object> modes;
  std::vector<Object> modesImages;
  std::vector<SpriteLook> LevelStarSprite;  ///< entry 1: the earned star
  std::vector<Object> WareHouseLevels;
  std::vector<Object> MiamiLevels;
  std::vector<Object> MegaCityLevels;
  std::vector<Object> RockyMountainLevels;

  // Bike garage.
  Object garagePanel;
  Object garageBikes;
  Object StoreUpgradePanel;
  std::vector<Object> Bikes;
  std::vector<int> bikePrices;
  Object PriceBar;
  Object LockedText;
  int bikeIndex = 0;
  bool bikeSelectionActive = false;

  // Language.
  Object languageSelectionPanel;

  /// The menu controller of the loaded scene: the stored one while it is live, else the first one
  /// found in the loaded scene (stored back). Empty when there is none.
  static engine::Ref<MainMenu> Instance();

  /// The dispatcher every plain menu button calls with its name; unknown names do nothing.
  void MainMenuButtons(const std::string& ButtonName);
  /// The back key and the quit flow.
  void BackPressOPerations();
  /// Shows `stringToshow` in the congratulation dialog with a new confetti copy.
  void ShowCongratulationDialog(const std::string& stringToshow);
  /// Asks the ad service for its exit ad (scheduled by the quit flow).
  void showQuitAds();

  // Outside pages.
  /// Opens the game's store page.
  void RateUS();
  /// Opens the maker's page of games.
  void moreBtnClicked();
  /// Opens the privacy policy.
  void privacy();
  /// Opens another game's store page.
  void openDummyAd();
  /// Does nothing: sharing is not offered on this platform.
  void shareBtnClicked();

  // Level and mode selection.
  /// Opens the level buttons and star marks the stored progress allows.
  void levelCheck();
  /// Opens the mode buttons up to "ModeUnlocked".
  void ModeCheck();
  /// Opens mode `id`'s level list and remembers the mode.
  void modeSelected(int id);
  /// The mode selection's back control: hides the main panel.
  void modeSelectionBack();
  /// Starts level `levelNum` (1..25): lives, the interstitial rule, the level scene loading.
  void LevelSelection(int levelNum);

  // Garage.
  /// Hides the not-enough-coins notice (child 6 of the bike selection panel).
  void HideCoins();

  // Coins, lives and rewards.
  /// The ad service's rewarded-video completion while the menu runs: 100 coins.
  void RewardedVideoCompleteMenu();
  /// The same 100 coins as a completed video.
  void rewardCoins();
  /// Shows the reward-unavailable notice.
  void rewardFail();
  /// Re-reads the spare lives into the lives text and ReusableLives.
  void SetLives();

  // Language.
  /// 1 English, 2 Arabic: stored, every text re-resolved, the panel closed; other ids do nothing.
  void SetLanguange(int langid);

  void awake() override;
  void on_enable() override;
  void on_disable() override;
  void start() override;
  void update() override;

 private:
  // Written only by Instance(); everyone else goes through the accessor.
  static inline engine::Ref<MainMenu>& instance = state::shared.menu.instance;

  void apply_steering(bool tilt);
  void restore_master_mute();
  void toggle_master_mute();
  void toggle_steering();
  void return_to_selection();
  void derive_progress_and_refresh();
  void refresh_garage_display();
  void browse(int step);
  /// Shows the info panel of `bike` beside the platform and hides the others.
  void show_info_panel(int bike);
  void purchase();
  void select_bike();
  void open_free_bike_offer();
  void open_bike_selection();
  void open_garage();
  engine::Sequence hints();
  engine::Sequence locked_notice();
  bool free_bike_pending() const;

  std::uint64_t rewarded_subscription_ = 0;
  std::mt19937 hint_random_{std::random_device{}()};
};

/// Lives a run starts with for the garage's bike index, before spare lives are added: fewer when
/// a level was completed since the last level start (`level_completed`).
int lives_allowance(int bike_index, bool level_completed);

/// The first level number of mode `mode` (0..3), and how many levels it holds.
int first_level_of_mode(int mode);
int levels_in_mode(int mode);

}  // namespace game
