#pragma once
// The master mute the main menu keeps under "music": nonzero pauses every sound of the game
// (the audio service's global pause), which holds across scene loads.
namespace game {

/// Reads "music" and applies the global pause; returns true when muted. Every scene that makes
/// sound calls it before its first source exists, and the menu start again for its music button.
bool ApplyStoredMasterMute();
/// Stores 1 (muted) or 0 under "music" and applies the pause at once. The music button calls it.
void SetMasterMute(bool muted);
/// Whether the global pause is on now.
bool IsMasterMuted();

}  // namespace game
