#pragma once
// Class-wide fields of the bike's scripts: the run's status shared by the bike controller, its
// rider and the level controller. They live for the process; scene loads leave them alone.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/state/instance.h"

namespace state {

/// Inherited by `Motorcycle_Controller`.
struct Motorcycle_ControllerStatics {
  inline static bool crash = false;
  inline static bool crashed = false;
  inline static bool isControllable = true;
  inline static int score = 0;
  inline static int bFlip = 0;
  inline static int fFlip = 0;
  inline static float NOS = 0.0f;
};

/// Inherited by `BodyTrigger`.
struct BodyTriggerStatics {
  inline static bool finish = false;
  inline static int Star = 0;
  inline static engine::Ref<engine::GameObject> playerBike;
  inline static float bikesSpeed = 0.0f;
};

/// Inherited by `Checkpoint`. `lastPoint` names the checkpoint volume's object (its transform is
/// where the bike comes back); `moto` and `scoreAtLastPoint` are the checkpoint's own business.
struct CheckpointStatics {
  inline static engine::Ref<engine::GameObject> lastPoint;

 protected:
  inline static engine::Ref<engine::GameObject> moto;
  inline static int scoreAtLastPoint = 0;
};

/// Inherited by `SmoothCamera2D` (its `instance`, written when the camera starts).
template <class Self>
using SmoothCamera2DStatics = SingletonField<Self>;

}  // namespace state
