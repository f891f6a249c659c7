#pragma once
// The balance of the game's mix. Every sound file is made near full scale, so the mix sets the
// levels: the two buses leave headroom for everything a level can play at once (the busiest
// moment, a finish over the music with the engine flat out and the crowd, measured through the
// loopback device, peaks under -1 dBFS with both sliders at 100), and the two loops that run
// under everything sit below the effects.
namespace game::mix {

inline constexpr float kMusicBus = 0.42f;   ///< level and menu music
inline constexpr float kEffectsBus = 0.4f;  ///< every other sound
inline constexpr float kEngineLoop = 0.6f;  ///< the bike's engine, within the effects
inline constexpr float kCrowdLoop = 0.6f;   ///< the crowd at the start of a level, within the effects

}  // namespace game::mix
