#pragma once
// File names of the game's sounds under assets/sounds (made by tools/make_sounds.sh), so every
// script loads a sound by the same name.
namespace game::sounds {

inline constexpr const char* kEngineLoop = "engine_loop.ogg";
inline constexpr const char* kCrowdCheer = "crowd_cheer.ogg";
inline constexpr const char* kHorn = "horn.ogg";
inline constexpr const char* kCount3 = "count_3.ogg";
inline constexpr const char* kCount2 = "count_2.ogg";
inline constexpr const char* kCount1 = "count_1.ogg";
inline constexpr const char* kGameplayMusic = "gameplay_music.ogg";
inline constexpr const char* kGameplayMusicArabic = "gameplay_music_arabic.ogg";
inline constexpr const char* kMenuLoop = "menu_loop.ogg";
inline constexpr const char* kWheelTick = "wheel_tick.ogg";
inline constexpr const char* kWheelPrize = "wheel_prize.ogg";
inline constexpr const char* kCoinScroll = "coin_scroll.ogg";
inline constexpr const char* kBonesCrack = "bones_crack.ogg";
inline constexpr const char* kHit = "hit.ogg";
inline constexpr const char* kCrowdOoh = "crowd_ooh.ogg";
inline constexpr const char* kStarPickup = "star_pickup.ogg";
inline constexpr const char* kMineBlast = "mine_blast.ogg";
inline constexpr const char* kCheckpointChime = "checkpoint_chime.ogg";

inline constexpr const char* kAll[] = {
    kEngineLoop, kCrowdCheer,      kHorn,       kCount3,     kCount2,     kCount1, kGameplayMusic, kGameplayMusicArabic,
    kMenuLoop,   kWheelTick,       kWheelPrize, kCoinScroll, kBonesCrack, kHit,    kCrowdOoh,      kStarPickup,
    kMineBlast,  kCheckpointChime,
};

/// The sounds a ride starts with (the countdown, the engine, "GO!"), and the effects a level can
/// play later; the level decodes them ahead while it builds, its music between the two.
inline constexpr const char* kLevelStart[] = {kCount3, kEngineLoop, kCount2, kCount1, kHorn};
inline constexpr const char* kLevelEffects[] = {kHit,        kBonesCrack, kCrowdOoh,       kCrowdCheer,
                                                kStarPickup, kMineBlast,  kCheckpointChime};

}  // namespace game::sounds
