#pragma once
// The game's class-wide state: one copy per process that scene loads leave alone. The menu tells
// the level what to play through it, the level tells the menu what to open on the way back, the
// bike, its rider and the level controller share the run's status, and each scene's single
// controller is found through its `instance`.
//
// Each owning script keeps its fields under their class-wide names (`Motorcycle_Controller::crash`)
// as references into this structure. A script reads another owner's values here
// (`state::shared.bike.crash`), so it needs no header of that owner and who reads whose state shows
// as an include of this one; the controllers' `instance` fields are used through their class.
// reset() is the one list of start values: the program and every test fixture begin with it.
#include <array>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {
class GamePlayDesign;
class MainMenu;
class PlaySound;
class SCDailyLoginSpin;
class SmoothCamera2D;
class coinsAnimation;
}  // namespace game

namespace game::state {

/// `MainMenu`: what to play (level, bike, lives) and the steering choice.
struct MenuState {
  engine::Ref<MainMenu> instance;  ///< written only by MainMenu::Instance()
  int CurrentLevel = 1;
  int CurrentBike = 0;
  int Currentlives = 0;
  int ReusableLives = 0;
  bool isAcceleormeter = false;
};

/// `GamePlayDesign`: the hand-back flags the menu acts on, and what a reload at a checkpoint keeps.
struct LevelState {
  engine::Ref<GamePlayDesign> instance;
  bool isAdmobinMenu = false;
  bool LevelPanel = false;
  bool isLevelComplete = false;
  bool isCheckPointCollected = false;
  glm::vec3 checkPointsPosition{0.0f, 0.0f, 0.0f};
  float timeS = 0.0f;
  // Made once and never replaced: scripts clear and set its entries.
  std::array<bool, 3> isStar{false, false, false};
};

/// `Motorcycle_Controller`: the run's status as the bike keeps it.
struct BikeState {
  bool crash = false;
  bool crashed = false;
  bool isControllable = true;
  int score = 0;
  int bFlip = 0;
  int fFlip = 0;
  float NOS = 0.0f;
};

/// `BodyTrigger`: the rider's side of the run.
struct RiderState {
  bool finish = false;
  int Star = 0;
  engine::Ref<engine::GameObject> playerBike;
  float bikesSpeed = 0.0f;
};

/// `Checkpoint`: the volume passed last (its transform is where the bike comes back), the bike
/// template a respawn copies and the score when the volume was taken.
struct CheckpointState {
  engine::Ref<engine::GameObject> lastPoint;
  engine::Ref<engine::GameObject> moto;
  int scoreAtLastPoint = 0;
};

/// `MyAudioSettings` (the two switches, mirrors of "BackgroundSound" and "SFX") and `PlaySound`
/// (the scene's sound manager, its music source and its voice-over source).
struct AudioState {
  int background = 1;
  int soundEffects = 1;
  engine::Ref<PlaySound> instance;
  engine::Ref<engine::AudioSource> audioEffect;
  engine::Ref<engine::AudioSource> voicOvers;
};

/// `SmoothCamera2D`: the menu's follow camera, written when it starts.
struct CameraState {
  engine::Ref<SmoothCamera2D> instance;
};

/// The reward scripts' singletons, each written when its object is created:
/// `coinsAnimation.instance`, the coin count-up a reward starts, and `SCDailyLoginSpin.instance`,
/// the menu's prize wheel, whose audio source the count-up plays on.
struct RewardsState {
  engine::Ref<game::coinsAnimation> coinsAnimation;
  engine::Ref<game::SCDailyLoginSpin> SCDailyLoginSpin;
};

struct SharedState {
  MenuState menu;
  LevelState level;
  BikeState bike;
  RiderState rider;
  CheckpointState checkpoint;
  AudioState audio;
  CameraState camera;
  RewardsState rewards;

  /// Every field back to its value at process start (each array keeps its storage).
  void reset() { *this = SharedState{}; }
};

inline constinit SharedState shared{};

}  // namespace game::state
