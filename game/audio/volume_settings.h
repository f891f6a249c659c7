#pragma once
// The music and effects volumes of the settings: 0..100 under "MusicVolume" and "EffectsVolume",
// each the gain of its bus in the audio service. The slider follows the ear, so a setting's gain
// is its share squared (50 sounds about half as loud, not a quarter as quiet as it would be heard
// on a straight line). The master mute stands above both.
namespace game {

enum class VolumeKind { music, effects };

/// The stored setting, clamped to 0..100 (100 when never set).
int StoredVolume(VolumeKind kind);
/// Stores `percent` (clamped to 0..100) and applies it at once.
void SetVolume(VolumeKind kind, int percent);
/// Applies both stored settings to the audio service (each scene's sound manager does at start).
void ApplyStoredVolumes();
/// The gain a setting gives its bus's level.
float VolumeGain(int percent);
/// The bus's level at 100 (mix_levels.h).
float BusLevel(VolumeKind kind);

}  // namespace game
