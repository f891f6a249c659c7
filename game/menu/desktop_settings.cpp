/*
 * Connects the settings panel to the store: the sliders are filled from the stored volumes
 * whenever the panel is enabled, and each toggle reads the current state and saves its opposite.
 * For fullscreen a live window, if there is one, takes precedence over the stored value.
 */
#include "game/menu/desktop_settings.h"

#include "engine/core/window_control.h"
#include "game/audio/volume_settings.h"
#include "game/state/keys.h"
#include "game/state/store.h"

namespace game {

namespace keys = state::keys;

void DesktopSettings::SetMusicVolume(int percent) { SetVolume(VolumeKind::music, percent); }
void DesktopSettings::SetEffectsVolume(int percent) { SetVolume(VolumeKind::effects, percent); }

bool DesktopSettings::IsFullscreen() {
  if (const engine::WindowControl* window = engine::WindowControl::current()) return window->fullscreen();
  return keys::get(state::store(), keys::WindowFullscreen) == 1;
}

void DesktopSettings::ToggleFullscreen() {
  const bool wanted = !IsFullscreen();
  bool now = wanted;
  if (engine::WindowControl* window = engine::WindowControl::current()) {
    window->set_fullscreen(wanted);
    // The window is asked again after the switch, so the store keeps the mode it is really in,
    // even if the request had no effect.
    now = window->fullscreen();
  }
  keys::set(state::store(), keys::WindowFullscreen, now ? 1 : 0);
}

bool DesktopSettings::TouchControlsShown() { return keys::get(state::store(), keys::HideTouchControls) != 1; }

void DesktopSettings::ToggleTouchControls() {
  // The key says "hide", so the value is inverted: shown controls store 1, and hidden ones store
  // 0.
  keys::set(state::store(), keys::HideTouchControls, TouchControlsShown() ? 1 : 0);
}

void DesktopSettings::on_enable() {
  // Filling a slider without notifying keeps it from being taken for a change by the player.
  if (auto* s = musicSlider.get()) s->set_value_without_notify(static_cast<float>(StoredVolume(VolumeKind::music)));
  if (auto* s = effectsSlider.get()) s->set_value_without_notify(static_cast<float>(StoredVolume(VolumeKind::effects)));
}

}  // namespace game
