#pragma once
// GamePlayDesign: the level scene's controller. At creation it switches on the chosen level's
// layout, bike and floor pieces and picks the music; then it runs the 3, 2, 1, "GO!" countdown,
// the race clock and the back key. It is the hub the level's other scripts reach (tag "scripts",
// class-wide `instance`): the HUD's driving controls land here (driving_controls.cpp), and so do
// the pause, continue, fail and complete flows and the panel buttons (level_outcomes.cpp).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/sequence.h"
#include "engine/render/material.h"
#include "engine/ui/text.h"
#include "game/state/shared_state.h"

namespace game {

class Motorcycle_Controller;

class GamePlayDesign final : public engine::Component {
 public:
  // Class-wide fields (the level's part of the shared state).
  static inline engine::Ref<GamePlayDesign>& instance = state::shared.level.instance;
  static inline bool& isAdmobinMenu = state::shared.level.isAdmobinMenu;
  static inline bool& LevelPanel = state::shared.level.LevelPanel;
  static inline bool& isLevelComplete = state::shared.level.isLevelComplete;
  static inline bool& isCheckPointCollected = state::shared.level.isCheckPointCollected;
  static inline glm::vec3& checkPointsPosition = state::shared.level.checkPointsPosition;
  static inline float& timeS = state::shared.level.timeS;
  static inline std::array<bool, 3>& isStar = state::shared.level.isStar;

  /// The level controller of the loaded scene: `instance` while it is live, else the first one
  /// found in the loaded scene (stored back). Empty when there is none.
  static engine::Ref<GamePlayDesign> Instance();

  // Scene references and run state, in the order the scene author sees them.
  engine::Ref<engine::GameObject> Firewoks;
  float StartTimer = 3.0f;
  float GameStartTimer = 0.0f;
  engine::Ref<engine::ui::Text> loading_text;
  std::int32_t minutes = 0, seconds = 0;
  engine::Ref<engine::ui::Text> TimerText;
  engine::Ref<engine::ui::Text> GameTimerText;
  engine::MaterialPtr SignalLightGreen;
  engine::Ref<engine::GameObject> HUD;
  engine::Ref<engine::GameObject> LevelsToEnable;
  engine::Ref<engine::GameObject> BikesToEnable;
  engine::Ref<engine::GameObject> Player;
  engine::Ref<engine::GameObject> LevelFailPanel, SaveMePanel, LevelCompletePanel, LevelPausePanel;
  engine::Ref<engine::ui::Text> LevelCompleteScore, BFScore, FFScore, coinsScore, timeScore, totalScore, levelNo,
      BFCount, FFCount, timeVlue;
  engine::Ref<engine::GameObject> LevelCompleteCam;
  engine::Ref<engine::GameObject> OriginalFlag;
  std::array<engine::Ref<engine::GameObject>, 5> floors;
  std::array<engine::Ref<engine::GameObject>, 2> ContAndrewardVideoButton;
  engine::Ref<engine::GameObject> NotEnoughText;
  bool rewardTypeDoubleCoins = false;
  engine::Ref<engine::GameObject> doublecoinsButton;
  engine::Ref<engine::GameObject> mainCam;
  engine::Ref<engine::GameObject> lvlCompleteStars;
  engine::Ref<engine::GameObject> cutSceneCamera;
  engine::Ref<engine::GameObject> cutscene14;
  bool playedthreeVo = false, playedtwoVo = false, playedOneVo = false;
  bool startUpdate = false;
  bool threeTwoOneCalled = false;
  engine::Ref<engine::AudioSource> crowdCheeringAudio;
  engine::Ref<engine::AudioSource> gameplayAudio;

  // Timed sequences.
  engine::Sequence showTimer();
  engine::Sequence startCutScene();
  engine::Sequence loadingVideo_text();
  /// Writes `text` into `label` only while the label's object is active in the scene.
  void set_loading_text(const engine::Ref<engine::ui::Text>& label, std::string_view text);

  // Driving controls (held ones take the pressed state, taps none).
  void AccButton(bool use);
  void BrakeingButton(bool use);
  void LeftButton(bool use);
  void RightButton(bool use);
  void JumpButton();
  void NosButton();

  // Outcomes.
  void LevelPause();
  void TimeScaleZero();
  void LevelResume();
  /// Opens the continue offer after `delay` seconds of game time.
  void TryAgainPanel(float delay);
  void RetryPanel();
  void LevelFail();
  void Fail();
  void LevelComplete();
  void Complete();
  /// Every panel button lands here with its name; names it does not know do nothing.
  void GameButtonDesign(std::string_view button);
  void RewardedVideo();
  void RewardedVideoComplete();
  void reward();
  void rewardFail();
  void RateUS();

  void awake() override;
  void start() override;
  void update() override;
  void on_enable() override;
  void on_disable() override;

 private:
  void apply_floor_table(int level);
  void bring_in_bike();
  /// The bike controller of the active object tagged "OurPlayer", looked up afresh each call.
  Motorcycle_Controller* live_bike() const;
  void clear_stars_without_checkpoint();
  /// Hides the HUD for an outcome (pause, fail, complete) until a resume brings it back.
  void hide_hud_for_outcome();
  /// Another window took the focus: a run under way pauses as its pause control would.
  void pause_on_focus_loss();
  std::uint64_t rewarded_subscription_ = 0;
  // The race shows the HUD on every frame (so it returns after the B key); an outcome panel keeps
  // it hidden instead of having the next frame undo the hide.
  bool hud_held_off_ = false;
  /// The window's focus losses seen so far: a new one during the run pauses it.
  unsigned focus_losses_seen_ = 0;
  /// The whole seconds the clock text shows (-1 before the first): it is written when they change.
  int clock_shown_ = -1;
};

/// Shows or hides `object` when it is set.
void set_shown(const engine::Ref<engine::GameObject>& object, bool shown);
/// True when `object` is set and shown (its own active flag).
bool is_shown(const engine::Ref<engine::GameObject>& object);

}  // namespace game
