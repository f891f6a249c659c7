#pragma once
// The colours of the game's interface, shared by every scene's panels and buttons so the menu
// and the levels read as one game.
namespace game::ui_kit {

inline constexpr unsigned kPanel = 0x1B1F2A;  ///< dark panel body
inline constexpr unsigned kGreen = 0x3CC46A;  ///< go: play, next, continue
inline constexpr unsigned kBlue = 0x3A8DDE;   ///< ordinary controls
inline constexpr unsigned kRed = 0xE5484D;    ///< back, quit, brake
inline constexpr unsigned kGold = 0xFFC83D;   ///< coins, stars, rewards
inline constexpr unsigned kGrey = 0x59606E;   ///< locked and unavailable
inline constexpr unsigned kWhite = 0xFFFFFF;
inline constexpr unsigned kMuted = 0xAAB2C5;  ///< secondary words

}  // namespace game::ui_kit
