#pragma once
// Every settings-store key the game uses, with the value it stands for when absent, plus the
// built keys and the rules that derive one key from others. Integers double as booleans.
#include <string>
#include <string_view>

#include "engine/store/store.h"

namespace game::state::keys {

struct IntKey {
  std::string_view name;
  int absent = 0;
};
struct StringKey {
  std::string_view name;
  std::string_view absent = "";
};

inline constexpr IntKey coins{"coins"};
inline constexpr IntKey levels{"levels"};  // highest level number finished, 0 = none
inline constexpr IntKey ModeUnlocked{"ModeUnlocked"};
inline constexpr IntKey ModeID{"ModeID"};
inline constexpr IntKey bikes{"bikes"};  // last selected bike; written, never read back
inline constexpr IntKey lives{"lives"};
inline constexpr IntKey totalRewardInLevel{"totalRewardInLevel"};
inline constexpr IntKey levelFrothCleared{"levelFrothCleared"};
inline constexpr IntKey nextModeUnlocked{"nextModeUnlocked"};
inline constexpr IntKey music{"music"};  // 1: the menu's sound switch is off
inline constexpr IntKey SFX{"SFX", 1};
inline constexpr IntKey BackgroundSound{"BackgroundSound", 1};
// The two volume sliders of the settings, 0..100 (the mix at 100 keeps its headroom).
inline constexpr IntKey MusicVolume{"MusicVolume", 100};
inline constexpr IntKey EffectsVolume{"EffectsVolume", 100};
// 1: the on-screen driving buttons are hidden until the screen is first touched.
inline constexpr IntKey HideTouchControls{"HideTouchControls"};
inline constexpr IntKey LanguageSelected{"LanguageSelected", 1};  // 1 English, 2 Arabic
inline constexpr IntKey WheelFirstSpin{"WheelFirstSpin"};
inline constexpr IntKey ConsentAccepted{"ConsentAccepted"};  // the consent question has been answered
inline constexpr IntKey ConsentGranted{"ConsentGranted"};    // and the answer was yes (1) or no (0)
// The window as the player left it; the size and corner are of the windowed state.
inline constexpr IntKey WindowWidth{"WindowWidth"};
inline constexpr IntKey WindowHeight{"WindowHeight"};
inline constexpr IntKey WindowX{"WindowX"};
inline constexpr IntKey WindowY{"WindowY"};
inline constexpr IntKey WindowPlaced{"WindowPlaced"};  // 1 once WindowX/WindowY hold a corner
inline constexpr IntKey WindowFullscreen{"WindowFullscreen"};
inline constexpr StringKey control{"control"};     // "true": tilt steering
inline constexpr IntKey CameraView{"CameraView"};  // 1: the side view in levels; 0: the chase view
inline constexpr StringKey currentLanguage{"currentLanguage", "English"};

inline constexpr std::string_view star_prefix = "star";
inline constexpr std::string_view bike_prefix = "bike";
inline constexpr std::string_view levels_prefix = levels.name;  // "levels0".."levels3" are not "levels"

/// "star" + (level − 1): the best star count of level `level` (levels count from 1).
std::string star_of_level(int level);
/// "bike" + index: whether bike `index` (from 0) is owned.
std::string bike(int index);
/// "levels" + mode: the progress of mode `mode` (0 to 3); not the plain "levels".
std::string levels_of_mode(int mode);

/// The value under `key`, or the key's absent value.
int get(const engine::Store& store, const IntKey& key);
std::string get(const engine::Store& store, const StringKey& key);
void set(engine::Store& store, const IntKey& key, int value);
void set(engine::Store& store, const StringKey& key, std::string_view value);

/// Rewrites "levels0".."levels3" and "ModeUnlocked" from "levels" (run at every menu start).
/// "levels" is taken as unsigned: a negative value, like 25 or more, writes nothing.
void derive_mode_progress(engine::Store& store);
/// Keeps `stars` as the best of level `level` when it is at least the stored count.
void record_best_stars(engine::Store& store, int level, int stars);

}  // namespace game::state::keys
