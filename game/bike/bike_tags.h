#pragma once
// The tags, layers and object names of the bike that other scripts look for. Written once here so
// the prefab, the controller, the rider's trigger and the track pieces agree on every spelling.
namespace game::bike_names {

// Tags.
inline constexpr const char* kRootTag = "OurPlayer";     ///< the bike's root (the controller's object)
inline constexpr const char* kFrameTag = "BikeBody";     ///< the frame `body`
inline constexpr const char* kRiderTag = "Player";       ///< rider parts; the landmine looks for "Player" inside
inline constexpr const char* kWheelTag = "PlayerWheel";  ///< both wheels; contains "Player" too
inline constexpr const char* kGroundTag = "Ground";      ///< what the ground ray must hit to allow a jump
inline constexpr const char* kScriptsTag = "scripts";    ///< the level controller's object
inline constexpr const char* kMainCameraTag = "MainCamera";

// Physics layers.
inline constexpr const char* kDefaultLayer = "Default";
inline constexpr const char* kMotorcycleLayer = "Motorcycle";  ///< frame, forks, wheels
inline constexpr const char* kRagdollLayer = "Ragdoll";        ///< the rider's parts

// Object names.
inline constexpr const char* kRoot = "OurPlayer";
inline constexpr const char* kBody = "body";
inline constexpr const char* kFrontFork = "front fork";
inline constexpr const char* kRearFork = "rear fork";
inline constexpr const char* kFrontWheel = "front wheel";
inline constexpr const char* kRearWheel = "rear wheel";
inline constexpr const char* kRider = "rider";
inline constexpr const char* kHips = "hips";
inline constexpr const char* kTorso = "torso";  ///< carries the rider-body trigger
inline constexpr const char* kHead = "head";
inline constexpr const char* kLeftArm = "left arm";    ///< holds the `leftHand` joint
inline constexpr const char* kRightArm = "right arm";  ///< holds the `rightHand` joint
inline constexpr const char* kLeftLeg = "left leg";    ///< thigh and shin; the shin holds `leftFoot`
inline constexpr const char* kRightLeg = "right leg";  ///< the same for `rightFoot`
inline constexpr const char* kDirt = "dirt";
inline constexpr const char* kNitroFlame = "Particle1";
inline constexpr const char* kBackflipParticle = "backflip particle";
inline constexpr const char* kFrontflipParticle = "frontflip particle";
inline constexpr const char* kScoreText = "score text";
inline constexpr const char* kNitroGauge = "nos fill";
inline constexpr const char* kHud = "bike hud";
inline constexpr const char* kMobileButtons = "mobileButtons";

}  // namespace game::bike_names
